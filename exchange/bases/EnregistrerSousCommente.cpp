/*
 * Supplies the texts and callbacks of a "save as" prompt with comment and carries out its
 * validation. A constant table of translation keys is turned into ready-to-show descriptors by
 * `InitialiserEnregistrerSousCommente`, which has to run before `DescripteursEnrSousCommente`
 * gives anything but blank entries. On validation, the two exports merely complete the name and
 * hand back a path, whereas the teacher database is copied at once through `CopierBaseSous`. That
 * copy asks before replacing an existing file and is remembered only once written.
 */
#include "exchange/bases/EnregistrerSousCommente.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "domain/orientation/homework/KorTravailAFaire.h"
#include "exchange/bases/GenerationFichierProf.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/Registre.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"

namespace korvale {

namespace {
// Accepts without touching the input, so that a descriptor with nothing to do still holds a
// callable function.
bool Rien(TSaisieEnregistrerSous&) { return true; }

// One descriptor as keys and constants; a key left null gives an empty text.
struct TDescriptionEnrSousCommente {
  const char *Titre, *Choix, *Localisation, *LibelleNomFichier, *LibelleRepertoire;
  const char* NomParDefaut;  // a key to translate, else a constant text (`NomTraduit` false)
  bool NomTraduit;
  const char* Filtre;
  const char *LibelleCommentaire, *BtnAnnuler, *BtnValider;
  TRappelEnregistrerSous Valider;
};

constexpr const char* NOM_FICHIER = "EcnEnregistrerSousCommenteNomDuFichier";
constexpr const char* REPERTOIRE = "EcnEnregistrerSousCommenteRepertoire";
constexpr const char* LOCALISATION_EXPORT = "EcnEnregistrerSousCommenteNotanetLocalisation";

// The position in this table is the index of the descriptor, so both must keep the same order.
// `Filtre` must never be null, unlike the keys: it goes straight into a `std::string`, hence the
// "" of the blank first entry.
const TDescriptionEnrSousCommente DESCRIPTIONS_ENR_SOUS_COMMENTE[NOMBRE_ENR_SOUS_COMMENTE] = {
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, "", nullptr, nullptr, nullptr, Rien},
    {"EcnEnregistrerSousCommenteNotanetExportervers", "EcnEnregistrerSousCommenteNotanetChoix", LOCALISATION_EXPORT,
     NOM_FICHIER, REPERTOIRE, "EcnEnregistrerSousCommenteNotanetIDNB", true, "*.Txt", nullptr, "KorConstAnnuler",
     "EcnEnregistrerSousCommenteNotanetChoisir", ValiderNomFichierNotanet},
    {"EcnEnregistrerSousCommenteBaseProfSurDisquetteEnregistrement", nullptr,
     "EcnEnregistrerSousCommenteBaseProfSurDisquetteLocalisation", NOM_FICHIER, REPERTOIRE,
     "Base Professeur lue depuis disquette", false, "*.qzt", "EcnEnregistrerSousCommenteBaseProfSurDisquetteCommentaire",
     "KorConstAnnuler", "EcnEnregistrerSousCommenteEnregistrer", ValiderCopieBaseProfesseur},
    {"EcnEnregistrerSousCommenteCandisupExportervers", "EcnEnregistrerSousCommenteCandisupChoix", LOCALISATION_EXPORT,
     NOM_FICHIER, REPERTOIRE, "EcnEnregistrerSousCommenteCandisup", true, "*.Txt", nullptr, "KorConstAnnuler",
     "EcnEnregistrerSousCommenteCandisupChoisir", ValiderNomFichierCandisup},
};

// The cut applies to the translated text, not to the key.
std::string Texte(const char* cle, size_t largeur) { return cle != nullptr ? Traduire(cle).substr(0, largeur) : std::string(); }

// A local static is built on first use, so it is ready whatever the order in which other units
// initialise.
std::array<TypeEnrSousCommente, NOMBRE_ENR_SOUS_COMMENTE>& Descripteurs() {
  static std::array<TypeEnrSousCommente, NOMBRE_ENR_SOUS_COMMENTE> descripteurs{};
  return descripteurs;
}

// The export's path, the name completed with ".Txt" when it has no extension.
bool ValiderNomFichierExport(TSaisieEnregistrerSous& saisie) {
  // "notes" becomes "notes.Txt" while "notes.csv" is kept. The change is made in the input itself,
  // so the caller sees the completed name.
  if (std::filesystem::path(saisie.NomFichier).extension().empty()) saisie.NomFichier += ".Txt";
  if (saisie.Chemin != nullptr) *saisie.Chemin = (std::filesystem::path(saisie.Repertoire) / saisie.NomFichier).string();
  return true;
}
}  // namespace

// Texts are translated here once and stay in the language of that moment; another call overwrites
// every entry.
void InitialiserEnregistrerSousCommente() {
  for (int32_t i = 0; i < NOMBRE_ENR_SOUS_COMMENTE; ++i) {
    const TDescriptionEnrSousCommente& d = DESCRIPTIONS_ENR_SOUS_COMMENTE[i];
    TypeEnrSousCommente& e = Descripteurs()[size_t(i)];
    // The filter is cut to 5 characters, which "*.Txt" and "*.qzt" fill exactly: a longer pattern
    // would lose its end.
    e = {Texte(d.Titre, 50), Texte(d.Choix, 50), Texte(d.Localisation, 50), Texte(d.LibelleNomFichier, 50),
         Texte(d.LibelleRepertoire, 50), d.NomTraduit ? Texte(d.NomParDefaut, 255) : std::string(d.NomParDefaut ? d.NomParDefaut : ""),
         std::string(d.Filtre).substr(0, 5), 0, Texte(d.LibelleCommentaire, 255), Texte(d.BtnAnnuler, 20),
         Texte(d.BtnValider, 20), d.Valider, Rien};
  }
}

const std::array<TypeEnrSousCommente, NOMBRE_ENR_SOUS_COMMENTE>& DescripteursEnrSousCommente() { return Descripteurs(); }

bool ValiderNomFichierNotanet(TSaisieEnregistrerSous& saisie) { return ValiderNomFichierExport(saisie); }
bool ValiderNomFichierCandisup(TSaisieEnregistrerSous& saisie) { return ValiderNomFichierExport(saisie); }

// The comparison ignores case: "BASE.QZT" is kept, but "base.txt" becomes "base.txt.qzt", since
// another extension is extended rather than replaced.
bool ValiderCopieBaseProfesseur(TSaisieEnregistrerSous& saisie) {
  std::string extension = std::filesystem::path(saisie.NomFichier).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (extension != ".qzt") saisie.NomFichier += ".qzt";
  return CopierBaseSous((std::filesystem::path(saisie.Repertoire) / saisie.NomFichier).string());
}

// `date` counts days, its fraction being the time: 25569.5 gives 1 January 1970 at 12:00. "\xE0"
// is "à" in Windows-1252.
std::string TexteRemplacementCopie(double date) {
  const TDateDecodee d = DecoderDate(date);
  const THeureDecodee h = DecoderHeure(date);
  char heure[8];
  std::snprintf(heure, sizeof heure, "%02d:%02d", int(h.Heure), int(h.Minute));
  return Traduire("KorFichierUnFichierDateDu") + " " + std::to_string(d.Jour) + " " + DonnerNomMois(d.Mois, true) + " " +
         std::to_string(d.Annee) + " \xE0 " + heure + " " + Traduire("KorFichierBaseExisteDeja");
}

bool CopierBaseSous(const std::string& cible) {
  std::error_code erreur;
  if (std::filesystem::exists(cible, erreur)) {
    const auto ecrit = std::filesystem::last_write_time(cible, erreur);
    // Days since 30/12/1899 (the file's time as UTC).
    const double secondes =
        erreur ? 0 : std::chrono::duration<double>(std::chrono::file_clock::to_sys(ecrit).time_since_epoch()).count();
    // 25569 is the day number of 1 January 1970, where the file's seconds start, and 86400 the
    // seconds in a day. Any answer but yes gives up with the existing file untouched.
    if (AfficherMessage(true, TexteRemplacementCopie(25569 + secondes / 86400), "", kmConfirmation, 1 | 2) != reponseOui)
      return false;
  }
  if (!EcrireCopieMonoFichier(cible, 0, {})) return false;
  // Reached only after a successful write, so a refused or failed copy never enters the recent
  // databases or the session value.
  MemoriserBaseRecente(cible);
  EcrireValeurSession("BaseProfesseurSurDisquette", cible);
  return true;
}

}  // namespace korvale
