// A module that never takes its release message: the switch waits out its bound, then sends the
// open command, shows the new mode's layout and goes on ticking, with no error and no state lost.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "Tbx/module_switch.h"
#include "support/fault_watch.h"
#include "support/toolbar_fixture.h"

using namespace velmo;
using velmo::test::ToolbarSandbox;
namespace fs = std::filesystem;

namespace {

// Long enough that the pretend playback does not end during the test.
constexpr int kModuleLength = 600'000;

// Ends the module processes that the toolbar started from this test, and reaps them.
void EndOwnChildren() {
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // pid (comm) state ppid ...: comm may hold blanks, so read on from its closing bracket.
        const auto closing = line.rfind(')');
        if (closing == std::string::npos) {
            continue;
        }
        std::istringstream rest(line.substr(closing + 1));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent == ::getpid()) {
            const pid_t child = std::stoi(name);
            ::kill(child, SIGTERM);
            ::waitpid(child, nullptr, 0);
        }
    }
}

// The sandbox with module-sim as the media player module, set never to take its release message.
struct IgnoringModule {
    explicit IgnoringModule(const ToolbarSandbox& sandbox) {
        const QString modules = sandbox.workFolder() + QStringLiteral("/modules");
        QVERIFY(QDir().mkpath(modules));
        QVERIFY(QFile::copy(velmo::test::ModuleSimPath(), modules + QStringLiteral("/Kvo.exe")));
        log = sandbox.workFolder() + QStringLiteral("/module.log");
        qputenv("VELMO_MODULE_LOG", log.toUtf8());
        qputenv("VELMO_SIM_IGNORE_FREE", "1");
        qputenv("VELMO_SIM_POSITION_MS", "0");
        qputenv("VELMO_SIM_LENGTH", QByteArray::number(kModuleLength));
    }
    ~IgnoringModule() {
        EndOwnChildren();
        for (const char* name : {"VELMO_MODULE_LOG", "VELMO_SIM_IGNORE_FREE",
                                 "VELMO_SIM_POSITION_MS", "VELMO_SIM_LENGTH"}) {
            qunsetenv(name);
        }
    }
    IgnoringModule(const IgnoringModule&) = delete;
    IgnoringModule& operator=(const IgnoringModule&) = delete;

    QStringList Events() const {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n')
                                              : QStringList();
    }

    QString log;
};

}  // namespace

class FaultsReleaseTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void switchIsBounded_data();
    void switchIsBounded();
};

void FaultsReleaseTest::switchIsBounded_data() {
    QTest::addColumn<bool>("withModule");
    QTest::newRow("no module at all") << false;
    QTest::newRow("module ignoring its release") << true;
}

void FaultsReleaseTest::switchIsBounded() {
    QFETCH(bool, withModule);
    if (withModule && !QFileInfo(velmo::test::ModuleSimPath()).isExecutable()) {
        QSKIP("module-sim is not built");
    }

    ToolbarSandbox sandbox;
    std::optional<IgnoringModule> module;
    if (withModule) {
        module.emplace(sandbox);
    }
    std::vector<std::uint32_t> volumeWords;
    TfTbx form(std::make_unique<test::RecordingWaveOut>(&volumeWords));
    form.show();
    test::ErrorLog errors;
    test::TickWatch ticks(form);
    if (module) {
        QTRY_VERIFY(!module->Events().filter(QStringLiteral("Kvo start")).isEmpty());
    }
    const std::int32_t length = withModule ? kModuleLength : 5400;
    form.State().MediaLength = withModule ? 0 : length;  // a module reports its own
    const bool repeatOn = form.State().RepeatOn;
    const bool muted = form.State().Muted;

    const QString film = sandbox.workFolder() + QStringLiteral("/film.avi");
    const QString open = QStringLiteral("Kvo.File.Open:") + film + u';';
    form.odOpenCanClose(film);
    QElapsedTimer clock;
    clock.start();
    form.tmControlTimer();
    const qint64 took = clock.elapsed();
    QVERIFY2(took >= kReleaseWaitBound.count(), qPrintable(QString::number(took)));
    QVERIFY2(took < 10 * kReleaseWaitBound.count(), qPrintable(QString::number(took)));

    // The open command went out after the wait: in the slot, or already taken by the module.
    if (module) {
        QTRY_VERIFY(module->Events().contains(QStringLiteral("Kvo took ") + open));
        QCOMPARE(module->Events().filter(QStringLiteral("took Kvo.Window.Free")), QStringList());
        QTRY_COMPARE(form.State().MediaLength, length);
    } else {
        QCOMPARE(sandbox.slot(), open);
    }
    QCOMPARE(int(form.State().ActiveMode), int(mmVideo));
    auto label = [&form](const char* name) {
        return form.findChild<GlyphLabel*>(QString::fromLatin1(name));
    };
    QVERIFY(label("lbPlay")->isEnabled());
    QCOMPARE(label("lbPlay")->text(), QStringLiteral(";"));
    QVERIFY(label("lbStop")->isEnabled());
    QVERIFY(label("lbRepeat")->isEnabled());
    QVERIFY(label("lbVolume")->isVisible());
    QVERIFY(!label("lbFilename")->isVisible());
    QVERIFY(form.findChild<SkinImage*>(QStringLiteral("imgSlider"))->isVisible());
    QVERIFY(!form.findChild<SkinImage*>(QStringLiteral("img3D"))->isVisible());

    // Ticking again, and taking reports as before.
    ticks.Restart();
    QTRY_VERIFY(ticks.Ticks() >= 5);
    sandbox.setSlot(QStringLiteral("Tbx.File.Position:%1;").arg(length / 2));
    QTRY_COMPARE(form.findChild<SkinImage*>(QStringLiteral("imgSlider"))->x(), 152);
    QCOMPARE(errors.texts, QStringList());
    QCOMPARE(test::ErrorLog::OpenBoxes(), 0);
    QCOMPARE(form.State().RepeatOn, repeatOn);
    QCOMPARE(form.State().Muted, muted);
    QCOMPARE(form.State().ModuleTag, std::string("Kvo"));
    QCOMPARE(form.State().MediaLength, length);
}

VELMO_TEST_MAIN(FaultsReleaseTest)
#include "faults_release_test.moc"
