#pragma once
// The export window of the dBase exports, as a headless controller: the kind of export (0 the
// absences group, 1 the appreciations then the grades, 2 the COBA file, 3 the homework book)
// gives the title, the button's caption, whether the information line shows, the exports run
// with their wait messages, and the end message, all from one table. The folder chosen is
// passed to the exports; the process's current folder is never changed.
//
// The end message names the files that were not written, so a failed export is never reported
// as done. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korvale {

// One export of a kind: its wait message key and its run (answers the files not written).
struct TEtapeExportAbsence {
  const char* CleAttente;
  std::vector<std::string> (*Exporter)(const std::string& dossier);
};

struct TGenreExportAbsence {
  const char* CleTitre;
  const char* CleBouton;
  bool InfosVisibles;
  const char* CleInfos;  // the information line's text, when shown
  std::vector<TEtapeExportAbsence> Etapes;
  const char* CleFin;
};

// The kind's row; null for a kind outside 0 to 3.
const TGenreExportAbsence* DonnerGenreExportAbsence(uint8_t genre);

class TExportAbsence {
 public:
  // Runs one export under the wait window with its message; the default runs it at once.
  using TPatience = std::function<void(const std::string& message, const std::function<void()>& travail)>;

  explicit TExportAbsence(uint8_t genre, TPatience patience = nullptr);

  std::string Titre() const;
  std::string Bouton() const;
  bool InfosVisibles() const;
  std::string Infos() const;  // empty when hidden

  // "Generer": every export of the kind into `dossier`, then the end message in the message
  // box; answers the files not written.
  std::vector<std::string> Generer(const std::string& dossier);
  // The end message of a run that left `nonEcrits` unwritten.
  std::string MessageFin(const std::vector<std::string>& nonEcrits) const;

 private:
  const TGenreExportAbsence& genre_;
  TPatience patience_;
};

}  // namespace korvale
