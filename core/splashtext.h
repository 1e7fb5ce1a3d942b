#pragma once

#include <QString>

// The words of the splash picture: drawn into it when the picture is generated, and told to screen
// readers by the splash window and the About box, which show them only as a picture.
namespace SplashText {
inline QString title()
{
    return QStringLiteral("Quarvel");
}
inline QString subtitle()
{
    return QStringLiteral("晶体管数据手册");
}
} // namespace SplashText
