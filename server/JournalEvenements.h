// The event journal: one HTML file per user ("Journal.log" in the "JournalEvenements"
// sub-folder of the per-user data folder) made of a small viewer page followed by one
// script line per event. Only events of declared, active categories are written.
//
// Rotation: before an event, when the journal is strictly larger than `TailleMaximale`
// (1,000,000 bytes), it is moved to "Backup_dd_mm_yy__hh_mm_ss_zzz.log" beside it, a new
// journal starts with the "Taille maximale atteinte" line, and when more than
// `NombreMaximalSauvegardes` (10) backups exist the oldest is deleted.
//
// Escaping: every field of an event line (label, priority, description, detail, date,
// time) is HTML-escaped ("<" ">" "&" and the double quote become entities), then
// escaped for the script's string literal (backslash, line breaks, quotes). A text
// holding "<script>" therefore never closes or opens a script element, and the viewer
// shows it as text.
//
// Failures: every failure while logging (folder, file) is swallowed; the event is lost.
// Threads: main thread only. The journal keeps its file open between events.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace korvale {

struct TCategorie {
  std::string Nom;
  std::string Libelle;
  std::string Complement;
  uint8_t Option = 0;
  uint8_t Active = 1;
};

class TJournalEvenements {
public:
  // `dossier`: the per-user data folder (with or without a trailing "/").
  explicit TJournalEvenements(std::string dossier);
  ~TJournalEvenements();
  TJournalEvenements(const TJournalEvenements&) = delete;
  TJournalEvenements& operator=(const TJournalEvenements&) = delete;

  int32_t TailleMaximale = 1000000;
  int32_t NombreMaximalSauvegardes = 10;

  void DeclarerCategorie(const std::string& nom, const std::string& libelle, const std::string& complement,
                         uint8_t option, bool active);
  void AjouterEvenement(const std::string& categorie, const std::string& priorite, const std::string& description,
                        const std::string& detail);

  std::string DonnerNomFichier() const;
  std::string DonnerDossierJournal() const;
  const TCategorie* DonnerCategorie(const std::string& nom) const;
  bool EstCategorieActive(const std::string& nom) const;
  int32_t CompterSauvegardes() const;
  // Moves the journal to another per-user folder (the file is closed).
  void ModifierDossier(std::string dossier);
  // Closes the file (the next event reopens it).
  void Fermer();

  // The escaping of one field for the event line (HTML, then the script literal).
  static std::string EchapperTexte(const std::string& texte);
  // The viewer page written at the head of a new journal.
  static const std::string& DonnerEntete();

private:
  bool PreparerFichier();
  void EcrireLigne(const std::string& texte);
  void EcrireEvenement(const std::string& categorie, const std::string& priorite, const std::string& description,
                       const std::string& detail, const std::string& date, const std::string& heure);
  void Sauvegarder(const std::string& date, const std::string& heure);
  void SupprimerPlusAncienneSauvegarde();

  std::string Dossier;
  std::map<std::string, TCategorie> Categories;
  std::FILE* Flux = nullptr;
};

// The process's journal, under the folder given by `DefinirDossierJournal` (the per-user
// data folder; set at start-up). Freed by `LibererJournalEvenements`.
void DefinirDossierJournal(const std::string& dossier);
TJournalEvenements& DonnerJournalEvenements();
void LibererJournalEvenements();
void DeclarerCategorieJournal(const std::string& nom, const std::string& libelle, const std::string& complement,
                              uint8_t option, bool active);
void AjouterEvenementJournal(const std::string& categorie, const std::string& priorite, const std::string& description,
                             const std::string& detail);

// The priorities used by the callers.
extern const char* const JournalEvenements_RS_PrioriteInfo;     // "Informations"
extern const char* const JournalEvenements_RS_PrioriteWarning;  // "Avertissement"
extern const char* const JournalEvenements_RS_PrioriteErreur;   // "Anomalie"

}  // namespace korvale
