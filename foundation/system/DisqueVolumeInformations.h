#pragma once
// State of the "drive" that holds a path. On this system a drive is the file system
// (mount point) that holds the path; its state comes from reading its root folder and its
// free space. States:
//   0 unknown, 2 readable and nothing found, 3 path not found, 5 readable, 6 readable and
//   empty, 7 device not ready, 8 unreadable format, 9 readable and full, 10 corrupt,
//   11 unrecognised media, 12 storage error, 13 network share unreachable.
// Nothing throws. Thread-safety: the unknown-state text is read once, on first use, from
// the translation of "DisqueVolumeInformationsInconnu"; AffecterTexteInconnu (start-up
// only) replaces it.
#include <cstdint>
#include <string>

namespace korvale {

class TDisqueInfos {
public:
    TDisqueInfos() = delete;
    // The mount point of the file system holding the path (its nearest existing folder).
    static std::string DonnerLecteur(const std::string& chemin);
    // estLecteur False: the path is first reduced to its drive. message (when given) gets
    // the reason followed by " (drive/)" when the drive is not plainly readable.
    static int32_t DonnerEtat(const std::string& chemin, std::string* message, bool estLecteur);
    // States 2, 5, 6 and 9: the drive can be read.
    static bool EstDisponible(const std::string& chemin, std::string* message, bool estLecteur);
    // Whether the path lies on a removable drive: mounted under /media or /run/media, or its
    // block device (or the disk of that partition) says "removable" in /sys. False when unknown.
    static bool EstAmovible(const std::string& chemin);
    // Replaces the text of the unknown state.
    static void AffecterTexteInconnu(const std::string& texte);
};

}  // namespace korvale
