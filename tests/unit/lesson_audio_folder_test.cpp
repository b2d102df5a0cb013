/*
 * Checks LessonAudioFolder, which manages the audio folder beside a lesson file within a
 * lesson-set root. It lists .mp3 files, copies clips in, picks free names, removes files, and
 * refuses writes that would land outside the root. Each test gets a fresh scratch directory
 * holding an English lesson whose audio folder has two .mp3 files, a text file and an upper-case
 * .MP3. A downloads folder outside the root serves as the copy source. folder() builds a new
 * object from the lesson path and the root on each call.
 */
#include "services/lesson_audio_folder.h"

#include "io/file_system_error.h"
#include "services/app_exception.h"
#include "support/folder_tree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class LessonAudioFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // b.mp3 is written before a.mp3, so a sorted listing cannot simply follow the order of
        // creation.
        FolderTree::write(root(), {{QStringLiteral("en/lesson.json"), "{}"},
                                   {QStringLiteral("en/audio/b.mp3"), "b"},
                                   {QStringLiteral("en/audio/a.mp3"), "a"},
                                   {QStringLiteral("en/audio/notes.txt"), "n"},
                                   {QStringLiteral("en/audio/upper.MP3"), "u"}});
        FolderTree::write(outside(), {{QStringLiteral("new clip.mp3"), "fresh"}});
    }
    // The lesson-set root; outside() is its sibling, so anything that lands there has left the
    // root.
    QString root() const { return QDir(scratch.path()).filePath(QStringLiteral("lessonsets")); }
    QString outside() const { return QDir(scratch.path()).filePath(QStringLiteral("downloads")); }
    QString audio(const QString& name) const { return root() + QStringLiteral("/en/audio/") + name; }
    LessonAudioFolder folder() const { return LessonAudioFolder(root() + QStringLiteral("/en/lesson.json"), root()); }

    QTemporaryDir scratch;
};

TEST_F(LessonAudioFolderTest, ListsTheMp3FilesBesideTheLessonByName)
{
    EXPECT_TRUE(folder().isWritable());
    // Only lower-case .mp3 names are listed: notes.txt and upper.MP3 are left out, and the names
    // come back as a, b.
    EXPECT_EQ(folder().mp3Names(), (QStringList{QStringLiteral("a.mp3"), QStringLiteral("b.mp3")}));
    EXPECT_EQ(LessonAudioFolder::reference(QStringLiteral("en"), QStringLiteral("a.mp3")), QStringLiteral("en/audio/a.mp3"));
    // A lesson whose folder does not exist yet lists nothing but is still writable, since copying
    // creates the folder.
    const LessonAudioFolder missing(root() + QStringLiteral("/de/new.json"), root());
    EXPECT_TRUE(missing.mp3Names().isEmpty());
    EXPECT_TRUE(missing.isWritable());
}

TEST_F(LessonAudioFolderTest, CopiesCreatingTheFolderAndReplacingAFileOfThatName)
{
    const LessonAudioFolder german(root() + QStringLiteral("/de/new.json"), root());
    // Neither de nor de/audio exists yet; addCopy creates both.
    german.addCopy(outside() + QStringLiteral("/new clip.mp3"), QStringLiteral("new clip.mp3"));
    EXPECT_EQ(FolderTree::readBytes(root() + QStringLiteral("/de/audio/new clip.mp3")), "fresh");

    // Copying onto an existing name replaces that file's bytes.
    folder().addCopy(outside() + QStringLiteral("/new clip.mp3"), QStringLiteral("a.mp3"));
    EXPECT_EQ(FolderTree::readBytes(audio(QStringLiteral("a.mp3"))), "fresh");
    // Copying a file onto itself must leave its bytes intact rather than emptying it first.
    folder().addCopy(audio(QStringLiteral("b.mp3")), QStringLiteral("b.mp3"));  // onto itself
    EXPECT_EQ(FolderTree::readBytes(audio(QStringLiteral("b.mp3"))), "b");
}

TEST_F(LessonAudioFolderTest, FreeNamesCountUpFromTwo)
{
    EXPECT_EQ(folder().freeName(QStringLiteral("c.mp3")), QStringLiteral("c.mp3"));
    // A taken name gets " (2)" before the extension; once a (2).mp3 exists, the next free name is
    // a (3).mp3.
    EXPECT_EQ(folder().freeName(QStringLiteral("a.mp3")), QStringLiteral("a (2).mp3"));
    folder().addCopy(audio(QStringLiteral("a.mp3")), QStringLiteral("a (2).mp3"));
    EXPECT_EQ(folder().freeName(QStringLiteral("a.mp3")), QStringLiteral("a (3).mp3"));
}

TEST_F(LessonAudioFolderTest, RemovesOnlyWhatIsThere)
{
    EXPECT_TRUE(folder().remove(QStringLiteral("a.mp3")));
    EXPECT_FALSE(QFile::exists(audio(QStringLiteral("a.mp3"))));
    // A second removal of the same name reports false instead of throwing.
    EXPECT_FALSE(folder().remove(QStringLiteral("a.mp3")));
}

TEST_F(LessonAudioFolderTest, NamesAndLinksNeverLeadOutOfTheLessonSet)
{
    // A parent reference, a path separator and the empty name are refused for both copy and
    // remove.
    for (const QString& name : {QStringLiteral("../escape.mp3"), QStringLiteral(".."), QStringLiteral("a/b.mp3"),
                                QStringLiteral("")}) {
        EXPECT_THROW(folder().addCopy(outside() + QStringLiteral("/new clip.mp3"), name), AppException) << name.toStdString();
        EXPECT_THROW(folder().remove(name), AppException) << name.toStdString();
    }
    // linked.mp3 is a symbolic link inside the audio folder that points at the file outside the
    // root.
    ASSERT_TRUE(QFile::link(outside() + QStringLiteral("/new clip.mp3"), audio(QStringLiteral("linked.mp3"))));
    // Copying onto the link would overwrite the outside file; the next check confirms its bytes
    // are unchanged.
    EXPECT_THROW(folder().addCopy(audio(QStringLiteral("a.mp3")), QStringLiteral("linked.mp3")), AppException);
    EXPECT_EQ(FolderTree::readBytes(outside() + QStringLiteral("/new clip.mp3")), "fresh");
    // Removing the link is allowed and deletes only the link itself.
    EXPECT_TRUE(folder().remove(QStringLiteral("linked.mp3")));
    EXPECT_TRUE(QFile::exists(outside() + QStringLiteral("/new clip.mp3"))) << "only the link goes";

    // An audio folder that is a link to somewhere else is not written through.
    ASSERT_TRUE(QDir().mkpath(root() + QStringLiteral("/fr")));
    // This time the audio folder itself is a link to the outside folder.
    ASSERT_TRUE(QFile::link(outside(), root() + QStringLiteral("/fr/audio")));
    const LessonAudioFolder linked(root() + QStringLiteral("/fr/lesson.json"), root());
    EXPECT_FALSE(linked.isWritable());
    // Refused even though the name is plain, because the target folder lies outside the root;
    // nothing appears there afterwards.
    EXPECT_THROW(linked.addCopy(audio(QStringLiteral("a.mp3")), QStringLiteral("a.mp3")), AppException);
    EXPECT_FALSE(QFile::exists(outside() + QStringLiteral("/a.mp3")));
    // A lesson that does not lie under the root at all is not writable either.
    EXPECT_FALSE(LessonAudioFolder(outside() + QStringLiteral("/lesson.json"), root()).isWritable());
}

TEST_F(LessonAudioFolderTest, TheBuiltInSetIsReadOnly)
{
    // No root is given, so nothing under this lesson may be written.
    const LessonAudioFolder builtIn(QStringLiteral("assets/en/01_greetings.json"), std::nullopt);
    EXPECT_FALSE(builtIn.isWritable());
    EXPECT_THROW(builtIn.addCopy(outside() + QStringLiteral("/new clip.mp3"), QStringLiteral("x.mp3")), AppException);
}

TEST_F(LessonAudioFolderTest, AMissingSourceIsAFileSystemError)
{
    // A missing source raises FileSystemError, a different type from the AppException for refused
    // names, and leaves no partial file behind.
    EXPECT_THROW(folder().addCopy(outside() + QStringLiteral("/gone.mp3"), QStringLiteral("gone.mp3")), FileSystemError);
    EXPECT_FALSE(QFile::exists(audio(QStringLiteral("gone.mp3"))));
}
}  // namespace
