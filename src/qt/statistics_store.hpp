// The statistics' file in the application data folder: read strictly, written whole (a new file
// put in place of the old), and one that cannot be read as ours kept aside, never written over.
#pragma once

#include "session/catalog.hpp"
#include "session/statistics.hpp"

#include <QString>

#include <functional>

namespace kintrel::qt {

// "statistics.txt" in QStandardPaths::AppDataLocation.
QString default_statistics_path();

// What reading the file found.
struct statistics_file_reading {
    session::statistics figures;
    // Whether the file may be written: false while a file that is not ours, or that could not be
    // read, still stands at the path.
    bool writable = true;
    // The one line that tells the player what became of a file that could not be used; empty
    // when there was nothing to say.
    QString notice;
};

// Reads the file at path. None there: empty statistics. A file corrupt, from a newer version or
// not ours is renamed beside it (the name with ".kept", then ".kept-2", ..., never one that
// exists) and the statistics start empty; the notice, in the language, says so.
statistics_file_reading read_statistics_file(const QString& path, session::language lang);

// Writes the record to a new file and puts it in place of the old one in one step, making the
// folder if needed: a reader finds the old record or the new one, whole. False when it failed.
bool write_statistics_file(const QString& path, const session::statistics& figures);

// The statistics of this program: read at the start, written after each recorded game. A file
// or folder that cannot be written costs the statistics, never the game: the player is told once
// and the figures go on in memory.
class statistics_keeper {
  public:
    using teller = std::function<void(const QString& line)>;

    // Reads the file at path; 'tell' hears every line for the player (by default on stderr).
    statistics_keeper(QString path, session::language lang, teller tell = {});

    // Counts the game and writes the file.
    void record(const session::game_result& result);
    // Every figure back to zero, written at once.
    void reset();

    const session::statistics& figures() const { return figures_; }
    const QString& path() const { return path_; }
    // The latest line the player was told, or empty.
    const QString& notice() const { return notice_; }

  private:
    void save();
    void say(const QString& line);

    QString path_;
    session::language lang_;
    teller tell_;
    session::statistics figures_;
    bool writable_ = true;
    bool told_not_saved_ = false;
    QString notice_;
};

} // namespace kintrel::qt
