#include "qt/quit_signals.hpp"

#include "platform/stop_signal.hpp"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <array>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace oddsconv::qt {

namespace {

// The write end of the socket pair; the handler only writes one byte to it.
int signalSocket[2] = {-1, -1};

void onSignal(int) {
    // A run in progress ends at its next safe point: a set being put in
    // place is finished, staged work is dropped.
    platform::StopSignal::request();
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalSocket[0], &byte, 1);
}

} // namespace

bool closeOnTerminationSignals(QWidget& window) {
    if (signalSocket[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSocket) != 0)
        return false;

    auto* notifier = new QSocketNotifier(signalSocket[1], QSocketNotifier::Read, &window);
    QPointer<QWidget> target(&window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [notifier, target] {
        notifier->setEnabled(false);
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(signalSocket[1], &byte, 1);
        if (target)
            target->close();
        QCoreApplication::quit();
    });

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool ok = true;
    for (const int signal : std::array{SIGTERM, SIGHUP, SIGINT})
        ok = ::sigaction(signal, &action, nullptr) == 0 && ok;
    return ok;
}

} // namespace oddsconv::qt
