#pragma once

#include <functional>
#include <type_traits>

// The boundary of a window's handlers. Qt delivers signals and events through code that an exception
// must not unwind: a pressed button or a mouse grab would stay half done. Every slot, event handler
// and timer callback that can meet a failure runs its work here, where the failure is shown and the
// handler returns to Qt as usual.
namespace Handler {
// Runs the work; a failure that escapes it is shown (showFailure). True when the work ran to its end.
bool run(const std::function<void()>& work);

// A member of a window as the handler of a signal, run inside the boundary. It gets the signal's
// arguments when it takes them, none otherwise.
template <class Receiver, class Member> auto guarded(Receiver* receiver, Member member)
{
    return [receiver, member](const auto&... args) {
        run([&] {
            if constexpr (std::is_invocable_v<Member, Receiver*, decltype(args)...>)
                std::invoke(member, receiver, args...);
            else
                std::invoke(member, receiver);
        });
    };
}

// Any call as the handler of a signal, run inside the boundary, with the signal's arguments when it
// takes them.
template <class Call> auto guarded(Call call)
{
    return [call = std::move(call)](const auto&... args) {
        run([&] {
            if constexpr (std::is_invocable_v<const Call&, decltype(args)...>)
                call(args...);
            else
                call();
        });
    };
}

// Shows the failure being handled; called inside a catch block. "操作未能完成：" and the description
// of a DbError, or for any other failure that the program erred inside.
void showFailure();
} // namespace Handler
