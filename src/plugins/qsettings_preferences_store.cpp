/*
 * Keeps typed preferences in a per-user QSettings file, under one group. Each value is saved as
 * text with an int: or text: prefix. open() must come first, because every other call goes through
 * settings(), which throws until then. Every write is synced at once, and a failed sync throws.
 */
#include "qsettings_preferences_store.h"

#include <QSettings>
#include <stdexcept>

namespace {
// Keys are stored under a group of their own so that nothing else in the same file can clash
// with a lesson identifier.
const QString kGroup = QStringLiteral("preferences");
const QString kIntPrefix = QStringLiteral("int:");
const QString kTextPrefix = QStringLiteral("text:");
}  // namespace

QSettingsPreferencesStore::QSettingsPreferencesStore() = default;
QSettingsPreferencesStore::~QSettingsPreferencesStore() = default;

void QSettingsPreferencesStore::open()
{
    // The organisation and application names decide where the native format puts the file.
    settings_ = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QStringLiteral("Wordwell"), QStringLiteral("Wordwell"));
    if (settings_->status() == QSettings::AccessError)
        throw std::runtime_error("Cannot read the preferences file " + settings_->fileName().toStdString());
    // Checked at open, so a read-only file fails at start rather than at the first saved
    // preference.
    if (!settings_->isWritable())
        throw std::runtime_error("The preferences file " + settings_->fileName().toStdString()
                                 + " cannot be written");
}

QSettings& QSettingsPreferencesStore::settings() const
{
    // Every getter and setter reaches this guard first, so using the store before open() throws
    // instead of dereferencing null.
    if (!settings_)
        throw std::logic_error("The preferences store is not open");
    return *settings_;
}

void QSettingsPreferencesStore::flush()
{
    settings().sync();
    // The status is read after sync, because only writing the file reveals an access error.
    if (settings().status() == QSettings::AccessError)
        throw std::runtime_error("Cannot write the preferences file " + settings().fileName().toStdString());
}

// The native format on Linux is a text file that loses value types, so each value carries its
// type in front of it.
std::optional<QString> QSettingsPreferencesStore::getString(const QString& key) const
{
    // A missing key reads as an empty string without the prefix, so it gives nullopt. So does a
    // key written by setInt, whose value is stored as, for example, int:5.
    const QString stored = settings().value(kGroup + QLatin1Char('/') + key).toString();
    if (!stored.startsWith(kTextPrefix))
        return std::nullopt;
    return stored.mid(kTextPrefix.size());
}

std::optional<qint64> QSettingsPreferencesStore::getInt(const QString& key) const
{
    const QString stored = settings().value(kGroup + QLatin1Char('/') + key).toString();
    if (!stored.startsWith(kIntPrefix))
        return std::nullopt;
    bool ok = false;
    // A value such as int:abc fails to convert and reads as absent, not as 0.
    const qint64 value = stored.mid(kIntPrefix.size()).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

void QSettingsPreferencesStore::setString(const QString& key, const QString& value)
{
    settings().setValue(kGroup + QLatin1Char('/') + key, kTextPrefix + value);
    flush();
}

void QSettingsPreferencesStore::setInt(const QString& key, qint64 value)
{
    settings().setValue(kGroup + QLatin1Char('/') + key, kIntPrefix + QString::number(value));
    flush();
}

void QSettingsPreferencesStore::remove(const QString& key)
{
    settings().remove(kGroup + QLatin1Char('/') + key);
    flush();
}

void QSettingsPreferencesStore::clear()
{
    // Removing the group deletes every preference key but leaves other entries in the file alone.
    settings().remove(kGroup);
    flush();
}

QStringList QSettingsPreferencesStore::keys() const
{
    // Inside the group, childKeys returns bare keys such as theme, without the preferences/ prefix
    // that setters add.
    settings().beginGroup(kGroup);
    const QStringList keys = settings().childKeys();
    settings().endGroup();
    return keys;
}
