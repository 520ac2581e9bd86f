#pragma once
// Teachers' offline copies: for each chosen teacher, a copy of the base restricted to what that
// teacher may see (the mono-file writer in teacher-file mode), written as "<name>.qzt" into a
// chosen folder, and the import of a teacher's appreciation bank.
//
// Naming: the teacher's file name (the long form "SURNAME First", or the short 8-character form
// when the base asks for short copy names), with every character a file name cannot hold made a
// blank (NettoyerNomFichier), so "a/../b" still names a file inside the folder. Long names add
// " - " + the base's stored name before its first "." + " - " + the copy number on two digits
// ("%.2d"), three from 100 on; the pattern has "??" or "???" in place of the number. Short names
// are the name alone: a new copy overwrites the last.
//
// A copy in use is recognised by a lock file "<pattern>.sem" in the folder (the pattern's '?'
// match any character); nothing is written for that teacher. An existing copy whose header word
// (file offset 46) says it was modified and not merged back is overwritten only when the user
// agrees. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korvale {

struct TNomCopieProfesseur {
  std::string Nom;    // bare name, without ".qzt"
  std::string Motif;  // the same with '?' for each digit of the number
};
// The name of copy `numero` of a teacher whose file name is `nomProfesseur`, for a base stored as
// `nomBase`.
TNomCopieProfesseur DonnerNomCopieProfesseur(const std::string& nomProfesseur, const std::string& nomBase,
                                             uint32_t numero, bool nomsCourts);
// A lock "<motif>.sem" lies in `dossier`.
bool EstCopieEnCoursDUtilisation(const std::string& dossier, const std::string& motif);

// What an existing copy's header says.
enum class TEtatCopieExistante : uint8_t { Absente, NonModifiee, Modifiee, Inconnue /* not a copy: no FFFF */ };
TEtatCopieExistante EstFichierProfesseurModifie(const std::string& chemin);

// The e-mail text typed for the copies, kept as two halves of 255 characters.
struct TMessageEmailProfesseurs {
  std::string Premier, Second;
  void Definir(const std::string& texte);
  std::string Texte() const { return Premier + Second; }
};

// The options of a run, kept from one run to the next.
struct TOptionsCopiesProfesseurs {
  bool EnvoyerCopiesParEmail = false;
  bool NumerotationAutomatique = true;
  int32_t NumeroDepartCopies = 1;
  TMessageEmailProfesseurs MessageEmailProfesseurs;
};
TOptionsCopiesProfesseurs& OptionsCopiesProfesseurs();

// The interruption flag the writer sets when the user gives up a disk (process-wide).
bool& InterruptionCopies();

// Writes the current base as a mono-file `chemin` (through a temporary file renamed once whole):
// for teacher ident `identProfesseur`, restricted to that teacher's share, the earlier copies of
// bare pattern `motif` + ".qzt" in that folder deleted once it is whole; 0: the whole base.
// False (its message shown) when it failed.
bool EcrireCopieMonoFichier(const std::string& chemin, uint32_t identProfesseur, const std::string& motif);

// E-mails copy `chemin` to `adresse` through the mail batch and the program's mail settings:
// subject "<KorEmailBaseTavisendFichierNotesDe> <teacher>", the typed message (or the default
// one) as US-ASCII HTML, the copy attached (zipped first when the base asks; the zip deleted
// after). Empty when sent, else the sending error's text.
std::string EnvoyerFichierProfesseurParEmail(const std::string& nomProfesseur, const std::string& chemin,
                                             const std::string& adresse);

// What a run shows while it goes (the copies window): the number of teachers, each teacher's name
// (Windows-1252) as its copy is written, and the end of the run before its last message. Unset
// members show nothing.
struct TSuiviGenerationCopies {
  std::function<void(int32_t nombre)> Preparer;
  std::function<void(const std::string& nom)> ProfesseurEnCours;
  std::function<void()> Terminer;
};

// Writes the copy of the current teacher into `dossier`; answers its bare name, empty when
// nothing was written (copy in use, refused, failed: EchecGenerationCopies then set on failure).
// With EnvoyerCopiesParEmail, a teacher with an address is sent the copy; a sending failure is
// shown and counts as a failure.
std::string GenererFichierProfesseur(const std::string& dossier, const TSuiviGenerationCopies& suivi = {});

// Takes off the teachers whose profile grants no copy, with a message naming them (a question
// when others remain). False when the run ends there (none left, or the answer was No).
bool RetirerProfesseursNonAutorises(std::vector<uint32_t>& professeurs);

// Generates the copies of the teachers `professeurs` (record numbers) into `dossier`: those whose
// profile grants no copy are taken off with a message (a question when others remain); the rest
// are renumbered from NumeroDepartCopies unless the numbering is automatic, then generated in the
// order of their names, stopping at the first failure. Answers the names written.
std::vector<std::string> GenererFichiersProfesseurs(std::vector<uint32_t> professeurs, const std::string& dossier,
                                                    const TSuiviGenerationCopies& suivi = {});

// The automatic save of the base (the preferences' switch and the main window's timer), as the
// program installs it; without it there is nothing to suspend. A run of copies holds a
// `TSuspensionSauvegardeAutomatique`: the save is off for the run and back as it was after, on
// every way out.
struct TSauvegardeAutomatique {
  std::function<bool()> EstActive;
  std::function<void(bool active)> Activer;
};
TSauvegardeAutomatique& SauvegardeAutomatique();
class TSuspensionSauvegardeAutomatique {
 public:
  TSuspensionSauvegardeAutomatique();
  ~TSuspensionSauvegardeAutomatique();
  TSuspensionSauvegardeAutomatique(const TSuspensionSauvegardeAutomatique&) = delete;
  TSuspensionSauvegardeAutomatique& operator=(const TSuspensionSauvegardeAutomatique&) = delete;

 private:
  bool suspendue_ = false;
};

// Whether a copy can be written on the drive of `dossier` when that drive is removable: a folder
// "PFDIR" is made at the drive's root (`racine`, its mount point) and removed again (one left from
// an earlier probe is removed first, only when it is an empty folder). False when it cannot be
// made (a write-protected medium).
bool EssayerEcritureLecteur(const std::string& racine);

// The copies of the teachers of sub-family `sousFamille` (not archived, record number above 1).
// Outside the teachers' list (`depuisListeProfesseurs` false), a user without a teacher record
// gets nothing.
// The teachers of sub-family `sousFamille` (not archived, record number above 1); none outside the
// teachers' list (`depuisListeProfesseurs` false) for a user without a teacher record.
std::vector<uint32_t> ProfesseursSousFamille(uint32_t sousFamille, bool depuisListeProfesseurs);
std::vector<std::string> GenererFichiersProfesseursSousFamille(uint32_t sousFamille, bool depuisListeProfesseurs,
                                                               const std::string& dossier);

// Imports the bank file `chemin` for teacher record `professeur`: the number of families and
// appreciations added is told, and the journal records code "5". False when the bank could not
// be read.
bool ImporterAppreciationsFichier(const std::string& chemin, uint32_t professeur);

}  // namespace korvale
