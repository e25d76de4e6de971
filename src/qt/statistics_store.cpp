// The statistics' file: read, kept aside when it cannot be used, written with QSaveFile.
#include "statistics_store.hpp"

#include "session/statistics_texts.hpp"
#include "session/texts.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>
#include <utility>

namespace kintrel::qt {

namespace {

// The first free name beside the file, and the file renamed to it; empty when it could not be.
// A rename never replaces a file that exists, so a name taken meanwhile is passed over too.
QString keep_aside(const QString& path) {
    for (int n = 1; n <= 1000; ++n) {
        const QString candidate =
            n == 1 ? path + QStringLiteral(".kept") : path + QStringLiteral(".kept-%1").arg(n);
        if (QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink())
            continue;
        if (QFile::rename(path, candidate))
            return candidate;
        if (!QFileInfo::exists(candidate))
            return {}; // the rename failed for another reason: the folder, the file
    }
    return {};
}

QString told(session::language lang, const char* pattern, const QString& first,
             const QString& second = {}) {
    return QString::fromStdString(session::texts::fill_in(
        session::translate(lang, pattern), {first.toStdString(), second.toStdString()}));
}

const char* kept_pattern(session::record_problem problem) {
    switch (problem) {
    case session::record_problem::newer_version:
        return session::texts::record_kept_newer;
    case session::record_problem::not_ours:
        return session::texts::record_kept_not_ours;
    default:
        return session::texts::record_kept_corrupt;
    }
}

} // namespace

QString default_statistics_path() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/statistics.txt");
}

statistics_file_reading read_statistics_file(const QString& path, session::language lang) {
    statistics_file_reading out;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return out;
    // A folder, a pipe or a device there is no file of ours: it is not opened (a pipe would wait
    // for a writer) and stays as it is.
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        out.writable = false;
        out.notice = told(lang, session::texts::record_unusable, path);
        return out;
    }
    // One byte past the largest record tells a larger file from a whole one.
    const QByteArray bytes = file.read(static_cast<qint64>(session::record_size_limit) + 1);
    const bool read_failed = file.error() != QFileDevice::NoError;
    file.close();
    const session::record_reading reading = session::read_record(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!read_failed && !reading.problem) {
        out.figures = reading.figures;
        return out;
    }
    const QString kept = keep_aside(path);
    if (kept.isEmpty()) {
        out.writable = false;
        out.notice = told(lang, session::texts::record_unusable, path);
        return out;
    }
    out.notice =
        told(lang, kept_pattern(read_failed ? session::record_problem::corrupt : *reading.problem),
             path, kept);
    return out;
}

bool write_statistics_file(const QString& path, const session::statistics& figures) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const std::string text = session::write_record(figures);
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
        static_cast<qint64>(text.size()))
        return false; // the new file is dropped, the old one stays
    return file.commit();
}

statistics_keeper::statistics_keeper(QString path, session::language lang, teller tell)
    : path_(std::move(path)), lang_(lang), tell_(std::move(tell)) {
    statistics_file_reading reading = read_statistics_file(path_, lang_);
    figures_ = std::move(reading.figures);
    writable_ = reading.writable;
    if (!reading.notice.isEmpty()) {
        // A file that stays in the way was named once: saving is not tried, nor told again.
        told_not_saved_ = !writable_;
        say(reading.notice);
    }
}

void statistics_keeper::record(const session::game_result& result) {
    figures_.record(result);
    save();
}

void statistics_keeper::reset() {
    figures_ = {};
    save();
}

void statistics_keeper::save() {
    if (writable_ && write_statistics_file(path_, figures_))
        return;
    if (told_not_saved_)
        return;
    told_not_saved_ = true;
    say(told(lang_, session::texts::record_not_saved, path_));
}

void statistics_keeper::say(const QString& line) {
    notice_ = line;
    if (tell_)
        tell_(line);
    else
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

} // namespace kintrel::qt
