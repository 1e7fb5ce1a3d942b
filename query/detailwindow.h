#pragma once

#include "platform/forms.h"

#include <QImage>

class Adodc;
class DataGrid;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

// The detail window: one transistor record in labelled boxes with its package picture, a text
// view of it, its saving as a text file, and the query view of its replacement models.
class DetailWindow : public Form
{
    Q_OBJECT
public:
    DetailWindow();

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

    // Text of the box TextN (1 to 13), whichever kind of box it is.
    QString box(int n) const;
    void setBox(int n, const QString& text);
    // The package picture shown in Image1 (stretched there; kept whole for saving).
    void setPicture(const QImage& picture);
    QImage picture() const { return m_picture; }

    // The fourteen lines of the text view, joined by a carriage return.
    QString textViewText() const;
    // The fourteen lines of the detail text file, each ended by CR LF.
    QString detailFileText() const;
    // A file name component made from a model: no separators, no "..", never empty.
    static QString safeFileName(const QString& model);

    // Empties the scratch table of the replacement lookup.
    void qyks();

    // Saved detail geometry, in twips.
    int savedFrame1Height() const { return m_frame1Height; }
    int savedFrame1Width() const { return m_frame1Width; }

    QGroupBox* Frame1; // 详细参数
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label15;
    QLineEdit* Text1;       // 型号
    QPlainTextEdit* Text2;  // 生产厂家
    QLineEdit* Text3;       // 制作材料
    QPlainTextEdit* Text4;  // 性质
    QLineEdit* Text5;       // 封装形式
    QLineEdit* Text6;       // 极限工作电压
    QLineEdit* Text7;       // 最大电流允许值
    QLineEdit* Text8;       // 最大耗散功率
    QLineEdit* Text9;       // 最大工作频率
    QLineEdit* Text10;      // 引脚数
    QPlainTextEdit* Text11; // 可代换的型号
    QLineEdit* Text12;      // 放大倍数
    QPlainTextEdit* Text13; // 备注
    QLabel* Image2;
    QPushButton* Command6; // 修改可代换型号
    QTextEdit* RBox1;      // the text view
    QGroupBox* Frame4;     // the query view's controls
    QRadioButton* Option2; // 程序数据库
    QRadioButton* Option1; // 用户数据库
    QPushButton* Command1; // 开始查询
    QPushButton* Command3; // 恢    复
    QPushButton* Command4; // 关    闭

    QLabel* Label13;       // 元器件类型：
    QLabel* Label14;       // the component type
    QGroupBox* Frame2;     // 外形视图
    QLabel* Image1;        // the package picture
    QPushButton* Command2; // 转换到查询视图
    QPushButton* Command5; // 保存成文本文件
    QPushButton* cb1;      // 文本方式查看 / 默认方式查看
    QGroupBox* Frame3;     // 可代换的型号参数
    DataGrid* DataGrid1;   // the scratch grid
    Adodc* Adodc1;         // scratch
    Adodc* Adodc2;         // lookup

    QMenu* iakj;
    QAction* duli;
    QMenu* edit;
    QAction* uwxn;
    QAction* del;
    QAction* delall;

public slots:
    void cb1_Click();
    void Command5_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Image1_DblClick();
    void Image1_MouseDown(Qt::MouseButton button);
    void duli_Click();
    void Text11_DblClick();
    void Command1_Click();
    void DataGrid1_MouseUp(Qt::MouseButton button, int xTwips, int yTwips);
    void uwxn_Click();
    void del_Click();
    void delall_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildControls();
    // The fourteen labelled lines; the two texts differ only in where the component type stands
    // and in the blanks after the remarks' label.
    QStringList detailLines(int typeRow, int remarkBlanks) const;
    // Writes the picture beside the text file; false when it was not written.
    bool savePictureBeside(const QString& textPath);

    QImage m_picture;
    bool m_centred = false;
    int m_frame1Height = 0;
    int m_frame1Width = 0;
    int m_text11Top = 0;
    int m_label11Top = 0;
    int m_image2Top = 0;
};
