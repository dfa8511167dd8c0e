#pragma once

// Backups of the files the program rewrites (a profile or a map list as
// ".bak", the settings file as "Tarvex_NNNN.ini", a Condor flight plan a
// SeeYou task replaces as ".fpl.bak" or "_NNNN.fpl.bak"): made from the bytes
// of the file as it was read for the rewrite, never from a second reading,
// and written whole.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The highest number of a numbered backup name.
inline constexpr int kLastBackupNumber = 9999;

// Reads the whole file a rewrite replaces, whose bytes its backup keeps: 0,
// else the error, told ("*** File ...: error reading ***") and noted as the
// file not written (unwritten_files.h), as the rewrite is then given up.
int read_file_to_keep(std::string_view path, std::string& bytes);

// Writes `bytes_as_read` as the backup. A file that was read empty never
// replaces a backup that holds something: the backup is kept (a rewrite
// killed half way by an older program may have left the file empty). 0 when
// the backup holds the bytes or was kept; otherwise the write's status, told
// as an error ("*** Backup copy failed:" and the backup's path), logged and
// noted as a file not written (unwritten_files.h).
int write_backup(std::string_view backup, std::string_view bytes_as_read);

// True when nothing has the name `backup`: no file, folder or pipe, nor a
// symbolic link, even one that leads nowhere. A backup written under a free
// name replaces nothing.
bool is_free_backup_name(std::string_view backup);

// The numbered backup name of `stem` (a path without its extension) and
// `suffix`: the stem, "_", the number in four digits and the suffix
// ("...\Tarvex_0007.ini", "...\DemoRace3_0001.fpl.bak").
std::string numbered_backup_name(std::string_view stem, int number, std::string_view suffix);

// The first numbered backup name, numbers from `first` up to
// kLastBackupNumber, that is free (is_free_backup_name); nothing once every
// one is taken.
// With `trace` each name tried is shown on the console.
std::optional<std::string> first_free_backup_name(std::string_view stem, std::string_view suffix, int first,
                                                  bool trace);

// The numbered backups of `stem` and `suffix` there are, whatever their
// letter case, in the order of their numbers.
std::vector<std::string> numbered_backups(std::string_view stem, std::string_view suffix);
