// Test entry for window tests: one QApplication for the whole run, on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

// The program's own pictures live in the static window library.
inline void InitResources() { Q_INIT_RESOURCE(resources); }

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (qgetenv("SDL_AUDIODRIVER").isEmpty())
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    InitResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
