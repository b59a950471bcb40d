// Permissions against the toolbar: a slot it may not read, a config folder it may not write,
// and a slot that no other user may read or write. Root ignores mode bits, so the cases that need
// them bite drop root's override on the toolbar's thread first.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/fault_messages.h"
#include "support/fault_privileges.h"
#include "support/fault_watch.h"
#include "support/lock_holder.h"
#include "support/toolbar_fixture.h"

using namespace velmo;
using namespace velmo::test::fault_texts;
using velmo::test::ToolbarUnderTest;
namespace fs = std::filesystem;

namespace {

const QString kPosition = QStringLiteral("Tbx.File.Position:2700;");

constexpr auto kPrivateFolder = fs::perms::owner_all;
constexpr auto kPrivateFile = fs::perms::owner_read | fs::perms::owner_write;
constexpr auto kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec;

fs::path SlotOf(const ToolbarUnderTest& toolbar) {
    return toolbar.sandbox.slotPath().toStdString();
}

// The toolbar after a module reported its length, so that play and stop are armed.
void ArmTransport(ToolbarUnderTest& toolbar) {
    toolbar.sandbox.setSlot(QStringLiteral("Tbx.File.Length:5400;"));
    QTRY_COMPARE(toolbar.state().MediaLength, 5400);
    QTRY_COMPARE(toolbar.sandbox.slot(), QString());
}

// What another user manages to do to the slot, one bit per success.
enum Intrusion {
    kReachesConfig = 1,  // the control: the folders above the store are open to all
    kListsStore = 2,
    kReadsSlot = 4,
    kWritesSlot = 8,
    kCreatesInSection = 16,
};

// Tries each intrusion in a child process running as the user nobody; -1 when that cannot be.
int IntrusionsByNobody(const fs::path& config, const fs::path& slot) {
    const pid_t child = ::fork();
    if (child == 0) {
        // Only plain system calls here: the parent has threads.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(255);
        }
        int done = 0;
        const auto tries = [](const fs::path& path, int flags) {
            const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
            return fd >= 0 && ::close(fd) == 0;
        };
        done |= tries(config, O_RDONLY | O_DIRECTORY) ? kReachesConfig : 0;
        done |= tries(config / "Ulvo", O_RDONLY | O_DIRECTORY) ? kListsStore : 0;
        done |= tries(slot, O_RDONLY) ? kReadsSlot : 0;
        done |= tries(slot, O_WRONLY) ? kWritesSlot : 0;
        done |= tries(slot.parent_path() / "intruder", O_WRONLY | O_CREAT | O_EXCL)
                    ? kCreatesInSection
                    : 0;
        ::_exit(done);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}

}  // namespace

class FaultsPermissionsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void unreadableSlotUntilFixed();
    void readOnlyConfigWhileAClickWrites_data();
    void readOnlyConfigWhileAClickWrites();
    void slotIsPrivateToItsUser();
    void lockHeldByAnotherProcess_data();
    void lockHeldByAnotherProcess();
};

void FaultsPermissionsTest::unreadableSlotUntilFixed() {
    ToolbarUnderTest toolbar;
    test::ErrorLog errors;
    test::TickWatch ticks(*toolbar.form);
    ArmTransport(toolbar);
    const test::UserState before = test::UserState::Of(toolbar.state());
    const fs::path slot = SlotOf(toolbar);
    {
        const test::ModeBitsApply modeBits;
        toolbar.sandbox.setSlot(kPosition);
        fs::permissions(slot, fs::perms::none);
        ticks.Restart();
        QTRY_VERIFY(errors.texts.size() >= 3);
        QCOMPARE(errors.texts.filter(kGetData).size(), errors.texts.size());
        QCOMPARE(test::OpenBoxesByText().value(kGetData), 1);
        test::VerifyOneBoxPerFailure();
        QVERIFY(ticks.Ticks() >= 3);
        QVERIFY2(ticks.LongestGapMs() < 1000, qPrintable(QString::number(ticks.LongestGapMs())));
        QCOMPARE(toolbar.image("imgSlider")->x(), 46);

        // Fixed: the waiting report is taken and applied, and nothing more goes wrong.
        fs::permissions(slot, kPrivateFile);
        QTRY_COMPARE(toolbar.image("imgSlider")->x(), 152);
    }
    const qsizetype failures = errors.texts.size();
    QCOMPARE(toolbar.sandbox.slot(), QString());
    ticks.Restart();
    QTRY_VERIFY(ticks.Ticks() >= 5);
    QCOMPARE(errors.texts.size(), failures);
    test::VerifySameUserState(before, toolbar.state());
}

void FaultsPermissionsTest::readOnlyConfigWhileAClickWrites_data() {
    QTest::addColumn<bool>("sectionMissing");
    QTest::addColumn<QString>("error");
    QTest::newRow("section read-only, a report waiting") << false << kSetData;
    QTest::newRow("store read-only, section missing") << true << kCreateKey;
}

void FaultsPermissionsTest::readOnlyConfigWhileAClickWrites() {
    QFETCH(bool, sectionMissing);
    QFETCH(QString, error);

    ToolbarUnderTest toolbar;
    test::ErrorLog errors;
    test::TickWatch ticks(*toolbar.form);
    ArmTransport(toolbar);
    const test::UserState before = test::UserState::Of(toolbar.state());
    const fs::path velmo = SlotOf(toolbar).parent_path();
    const fs::path locked = sectionMissing ? velmo.parent_path() : velmo;
    if (sectionMissing) {
        fs::remove_all(velmo);
    } else {
        // The toolbar cannot take this report while the folder is locked; it waits in the slot.
        toolbar.sandbox.setSlot(kPosition);
    }
    {
        const test::ModeBitsApply modeBits;
        fs::permissions(locked, kReadOnlyFolder);
        QTest::mouseClick(toolbar.label("lbStop"), Qt::LeftButton);
        QVERIFY(!errors.texts.isEmpty());
        QCOMPARE(errors.texts.last(), error);
        ticks.Restart();
        QTRY_VERIFY(ticks.Ticks() >= 10);
        QVERIFY2(ticks.LongestGapMs() < 1000, qPrintable(QString::number(ticks.LongestGapMs())));
        QCOMPARE(errors.texts.filter(error).size(), errors.texts.size());
        QCOMPARE(test::OpenBoxesByText().value(error), 1);
        test::VerifyOneBoxPerFailure();
        QCOMPARE(toolbar.image("imgSlider")->x(), 46);
        QCOMPARE(
            QDir(QString::fromStdString(locked)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            sectionMissing ? QStringList()
                           : (QStringList{QStringLiteral("coma"), QStringLiteral("coma.lock")}));

        fs::permissions(locked, kPrivateFolder);
    }
    // Unlocked: the waiting report goes through, and so does the next click.
    if (!sectionMissing) {
        QTRY_COMPARE(toolbar.image("imgSlider")->x(), 152);
    }
    const qsizetype failures = errors.texts.size();
    QTest::mouseClick(toolbar.label("lbStop"), Qt::LeftButton);
    QCOMPARE(toolbar.sandbox.slot(), kStop);
    QCOMPARE(fs::status(velmo).permissions(), kPrivateFolder);
    ticks.Restart();
    QTRY_VERIFY(ticks.Ticks() >= 5);
    QCOMPARE(errors.texts.size(), failures);
    test::VerifySameUserState(before, toolbar.state());
}

void FaultsPermissionsTest::slotIsPrivateToItsUser() {
    // With no umask to narrow them, the modes seen are the ones the store asks for.
    const mode_t umask = ::umask(0);
    ToolbarUnderTest toolbar;
    ArmTransport(toolbar);
    QTest::mouseClick(toolbar.label("lbStop"), Qt::LeftButton);
    ::umask(umask);
    QCOMPARE(toolbar.sandbox.slot(), kStop);

    const fs::path slot = SlotOf(toolbar);
    const fs::path config = slot.parent_path().parent_path().parent_path();
    QCOMPARE(fs::status(config / "Ulvo").permissions(), kPrivateFolder);
    QCOMPARE(fs::status(slot.parent_path()).permissions(), kPrivateFolder);
    QCOMPARE(fs::status(slot).permissions(), kPrivateFile);

    if (::geteuid() != 0) {
        QSKIP("the modes are right; trying them as another user needs root");
    }
    // Open the way down to the store, so that only the store's own modes keep nobody out.
    for (const fs::path& above : {config.parent_path(), config}) {
        fs::permissions(above, fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::add);
    }
    QCOMPARE(IntrusionsByNobody(config, slot), int(kReachesConfig));
    QCOMPARE(toolbar.sandbox.slot(), kStop);
}

void FaultsPermissionsTest::lockHeldByAnotherProcess_data() {
    QTest::addColumn<QString>("held");
    QTest::newRow("the section folder") << QString();
    QTest::newRow("the lock file beside the slot") << QStringLiteral("coma.lock");
}

// A module stopped inside its locked write, or one of another maker that keeps the lock file:
// each click fails within the lock's bound and is explained, and the toolbar goes on ticking.
void FaultsPermissionsTest::lockHeldByAnotherProcess() {
    QFETCH(QString, held);

    ToolbarUnderTest toolbar;
    test::ErrorLog errors;
    test::TickWatch ticks(*toolbar.form);
    ArmTransport(toolbar);
    const fs::path velmo = SlotOf(toolbar).parent_path();
    const pid_t holder = test::HoldLock(held.isEmpty() ? velmo : velmo / held.toStdString());
    QVERIFY(holder > 0);
    for (int click = 0; click < 3; ++click) {
        QTest::mouseClick(toolbar.label("lbStop"), Qt::LeftButton);
    }
    QCOMPARE(errors.texts.size(), 3);
    QCOMPARE(errors.texts.filter(kSetData).size(), 3);
    QCOMPARE(toolbar.sandbox.slot(), QString());
    ticks.Restart();
    QTRY_VERIFY(ticks.Ticks() >= 10);
    QVERIFY2(ticks.LongestGapMs() < 1000, qPrintable(QString::number(ticks.LongestGapMs())));

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    QTest::mouseClick(toolbar.label("lbStop"), Qt::LeftButton);
    QCOMPARE(toolbar.sandbox.slot(), kStop);
    QCOMPARE(errors.texts.size(), 3);
}

VELMO_TEST_MAIN(FaultsPermissionsTest)
#include "faults_permissions_test.moc"
