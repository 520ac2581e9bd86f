/*
 * Serves the letter files to clients and imports letter types from documents on disk.
 * InitialiserServiceCourrier registers the four requests and installs the hooks through which the
 * letter type table renames and deletes documents. Names from clients are checked before they are
 * joined to a folder, since these functions read, write and delete real files. Import brings each
 * document into the letters folder, then creates or completes its letter type and saves the
 * document again. CreerRepertoiresCourrier must have set the root first, as the folder paths
 * depend on it.
 */
#include "messaging/letters/KorServiceCourrier.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "domain/reference/KorParametresBase.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/BCFile.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "foundation/values/TexteCourt.h"
#include "messaging/letters/KorCourrier.h"
#include "messaging/letters/KorLettreType.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "platform/AffichageMessage.h"
#include "toolkit/ui/DialogsFichiers.h"

namespace korvale {

namespace fs = std::filesystem;

namespace {

// The file block of the requests.
constexpr size_t NOM_BLOC = 0, ENTETE_BLOC = 256, LONGUEUR_BLOC = 656, CONTENU_BLOC = 660, REPONSE_STOCKAGE = 664;
constexpr size_t LETTRE_TYPE_BLOC = ENTETE_BLOC + offsetof(TEnteteCourrier, NomLettreType);
constexpr size_t CATEGORIE_BLOC = ENTETE_BLOC + offsetof(TEnteteCourrier, Categorie);
// Pins the header's layout to the wire format: 592 is 256 + 336, and the category follows the 25
// bytes (length and 24 characters) of the letter type's name, 592 + 25 = 617.
static_assert(LETTRE_TYPE_BLOC == 592 && CATEGORIE_BLOC == 617);

// The student record's identity (surname, first name, date of birth).
constexpr size_t NOM_ELEVE = 8, PRENOM_ELEVE = 34, NAISSANCE_ELEVE = 128;

const uint8_t* Octets(std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// The name of a block (ShortString of 255 at its start).
std::string NomBloc(std::string_view bloc) { return LireTexteCourt(Octets(bloc) + NOM_BLOC, 255); }

// The file's name (what follows it in the block is not read); the answer: its contents, or 0.
constexpr TChampRequete LU_NOM_FICHIER[] = {lu::Texte(255)};
// Returns true even when the file is refused or unreadable: the request was handled, and the
// client learns the outcome from the 0 or 1 answered. Contents go into the answer only once the
// whole file has been read without error.
bool EnvoyerFichierCourrier(TContexteRequete& r) {
  const std::string nom = r.Texte(0);
  std::string contenu;
  if (EstNomFichierCourrierValide(nom)) {
    std::ifstream f(DonnerDossierFichierCourrier(nom, r.Parametre() == 1) + nom, std::ios::binary);
    if (f) {
      contenu.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
      if (!f.bad()) {
        r.Reponse().Ecrire(contenu.data(), contenu.size());
        r.Repondre(1);
        return true;
      }
    }
  }
  r.Repondre(0);
  return true;
}

// The file block whole (its name, its letter header, its length and contents): a block that
// is short or names no valid file is answered 0, itself.
bool StockerFichierCourrier(TContexteRequete& r) {
  // A copy, because the final name is written into the block before its start is sent back.
  std::string bloc(r.Suite());
  auto refuser = [&] {
    r.Repondre(0);
    return true;
  };
  if (bloc.size() < CONTENU_BLOC) return refuser();
  const int32_t longueur = static_cast<int32_t>(octets_le::LireU32(Octets(bloc) + LONGUEUR_BLOC));
  // The size test above ensures that this subtraction cannot wrap. A block of 700 bytes may thus
  // announce at most 40 bytes of contents.
  if (longueur < 0 || size_t(longueur) > bloc.size() - CONTENU_BLOC) return refuser();
  // The file may be stored under another name than the one sent, as the category and the letter
  // type's name also take part in it. This is why the block returns with the name actually used.
  const std::string nom = DonnerNomFichierCourrierPour(NomBloc(bloc), uint8_t(bloc[CATEGORIE_BLOC]),
                                                      LireTexteCourt(Octets(bloc) + LETTRE_TYPE_BLOC, 24));
  // A name of four characters would be an extension with nothing before it.
  if (!EstNomFichierCourrierValide(nom) || nom.size() == 4) return refuser();
  if (!TFile::EcrireEntier(DonnerDossierFichierCourrier(nom) + nom, bloc.data() + CONTENU_BLOC, size_t(longueur)))
    return refuser();
  EcrireTexteCourt(reinterpret_cast<uint8_t*>(bloc.data()) + NOM_BLOC, 255, nom);
  // A block with no contents may be only 660 bytes long, shorter than the 664 bytes answered, so
  // it is padded with zeros first.
  bloc.resize(std::max(bloc.size(), REPONSE_STOCKAGE), '\0');
  r.Reponse().Ecrire(bloc.data(), REPONSE_STOCKAGE);
  r.Repondre(1);
  return true;
}

// The student's record before and after (file records), what follows not read.
constexpr TChampRequete LU_ARCHIVES_ELEVE[] = {lu::Octets(TAILLE_ARTICLE_FICHIER_ELEVE),
                                               lu::Octets(TAILLE_ARTICLE_FICHIER_ELEVE)};
bool MettreAJourArchivesEleveRecu(TContexteRequete& r) {
  const auto article = [&r](size_t i) {
    return std::string_view(reinterpret_cast<const char*>(r.Octets(i)), TAILLE_ARTICLE_FICHIER_ELEVE);
  };
  MettreAJourArchivesEleve(article(0), article(1));
  return true;
}

bool SupprimerDocumentLettreRecu(TContexteRequete& r) { return SupprimerDocumentLettre(r.Texte(0)); }

// The service's codes; their rights are the wire's (letters, KorTraitementsRadirir.cpp).
constexpr TRequeteFamille REQUETES_COURRIER[] = {
    {.Ligne = {.Operation = uint16_t(RequeteEnvoyerFichierCourrier), .Disposition = LU_NOM_FICHIER, .Routine = EnvoyerFichierCourrier}},
    {.Ligne = {.Operation = uint16_t(RequeteMettreAJourArchivesEleve),
               .Disposition = LU_ARCHIVES_ELEVE,
               .Routine = MettreAJourArchivesEleveRecu}},
    {.Ligne = {.Operation = uint16_t(RequeteSupprimerDocumentLettre),
               .Disposition = lu::UN_TEXTE_COMPTE,
               .Routine = SupprimerDocumentLettreRecu}},
    {.Ligne = {.Operation = uint16_t(RequeteStockerFichierCourrier), .Routine = StockerFichierCourrier}}};

// A letter type's document renamed in the letters folder; an existing target stays.
void RenommerDocumentLettre(const std::string& ancien, const std::string& nouveau) {
  // Both names are checked again here, because the old one comes from a stored record and not from
  // the request.
  if (!EstNomFichierNuAvecExtension(ancien, {".COU"}) || !EstNomFichierNuAvecExtension(nouveau, {".COU"})) return;
  const std::string dossier = DonnerDossierLettres();
  if (ancien == nouveau || TFile::Existe(dossier + nouveau)) return;
  std::error_code ec;
  // With the error code, a failed renaming, for instance of a missing document, is ignored instead
  // of thrown.
  fs::rename(dossier + ancien, dossier + nouveau, ec);
}

// The folder of `chemin` is the letters folder (case ignored).
bool EstDansDossierLettres(const std::string& chemin) {
  // The letters folder path is used with names appended directly, so it ends with a separator and
  // parent_path only strips that. weakly_canonical resolves dots and links and accepts paths that
  // do not exist, so different spellings of one folder compare equal.
  std::error_code ec;
  const fs::path dossier = fs::weakly_canonical(fs::path(chemin).parent_path(), ec);
  const fs::path lettres = fs::weakly_canonical(fs::path(DonnerDossierLettres()).parent_path(), ec);
  return TMethodesChaine::EnMajuscules(dossier.string()) == TMethodesChaine::EnMajuscules(lettres.string());
}

}  // namespace

void InitialiserServiceCourrier() {
  EnregistrerFamilleLignes(FamilleRequete(RequeteEnvoyerFichierCourrier), RequeteOrdinaire, REQUETES_COURRIER);
  CrochetsLettreType().SupprimerDocument.Installer("KorServiceCourrier",
                                                   [](const std::string& nom) { SupprimerDocumentLettre(nom); });
  CrochetsLettreType().RenommerDocument.Installer("KorServiceCourrier", RenommerDocumentLettre);
}

void CreerRepertoiresCourrier(const std::string& racine) {
  // The root must be set before the loop, whose three paths are built from it. Folders that
  // already exist are left as they are.
  DefinirRacineCourriers(racine);
  std::error_code ec;
  for (const std::string& dossier : {DonnerDossierLettres(), DonnerDossierOriginaux(), DonnerDossierArchives()})
    fs::create_directories(dossier, ec);
}

// ---------------------------------------------------------------- import

void PreparerDialogueImportCourrier(TOpenDialog& dialogue) {
  dialogue.Title = TraduireCleOuDefaut("EcnImportCourrierTitre", "Importation de lettres types");
  dialogue.Filter = "LettresType|*.COU";
  dialogue.Options = dialogue.Options | ofAllowMultiSelect | ofFileMustExist;
}

void ImporterCourriers(const std::vector<std::string>& fichiers) {
  ImporterLettresTypes(fichiers);
  RafraichirListeLettresTypes();
}

void RafraichirListeLettresTypes() {}

// Failure on one file skips it and goes on to the next. The message gives the number recovered
// even when it is 0, but an empty selection shows nothing. The base is saved once at the end, and
// only if at least one letter type was imported.
bool ImporterLettresTypes(const std::vector<std::string>& fichiers) {
  const bool courts = ParametresBase().NomFichierDOS != 0;
  int32_t recuperes = 0;
  for (const std::string& fichier : fichiers) {
    const std::string propre = fs::path(fichier).filename().string();
    if (propre.size() <= 4) continue;
    // The last four characters are dropped as the extension, whatever they are, and ".COU" is put
    // back in capitals. With short names on, "convocation.cou" becomes "convocat.COU".
    std::string base = propre.substr(0, propre.size() - 4);
    if (courts && base.size() > 8) base.resize(8);
    const std::string nom = base + ".COU";
    if (!EstNomFichierNuAvecExtension(nom, {".COU"})) continue;
    if (!EstDansDossierLettres(fichier)) {
      // Copied under its own name (never over a file there), then renamed (never over one).
      const std::string dossier = DonnerDossierLettres();
      std::error_code ec;
      // With copy_options::none an existing target makes the copy fail, so the file already in the
      // folder is kept and this one is skipped.
      if (!fs::copy_file(fichier, dossier + propre, fs::copy_options::none, ec)) continue;
      if (propre != nom) {
        // Tested beforehand because a rename may silently replace an existing file. When the name
        // is taken, the copy just made is removed so that no stray document stays behind.
        if (TFile::Existe(dossier + nom)) {
          TFile::Supprimer(dossier + propre);
          continue;
        }
        fs::rename(dossier + propre, dossier + nom, ec);
        if (ec) {
          TFile::Supprimer(dossier + propre);
          continue;
        }
      }
    }
    TKorCourrier courrier;
    if (ImporterLettreType(nom, courrier)) ++recuperes;
  }
  if (!fichiers.empty())
    AfficherMessage(true,
                    TraduireCleOuDefaut("EcnaffLettreTypeNombreDeFichierRecupere", "Nombre de fichiers r\xE9" "cup\xE9" "r\xE9" "s :") +
                        " " + std::to_string(recuperes),
                    {},
                    kmInformation, bmOk);
  if (recuperes > 0) TGestionnaireFichier::EnregistrerBaseCourante();
  return recuperes > 0;
}

// A letter type of the same name without a document receives this one and keeps its delay and next
// letter type. If it already has a document, the creation branch is taken and the unique name
// makes it fail, so an existing document is not replaced.
bool ImporterLettreType(const std::string& nom, TKorCourrier& courrier) {
  if (!courrier.Charger(nom)) return false;
  const TEnteteCourrier& entete = courrier.Entete();
  const std::string libelle = entete.NomLettreType.Lire();
  bool fait = false;
  if (RechercherLettreTypeParLibelle(libelle) && LettreTypeCourante().AvecDocument == 0) {
    TArticleLettreType a = LettreTypeCourante();
    a.Categorie = entete.Categorie;
    a.NomFichier.Ecrire(nom);
    a.DateFichier = entete.DateDocument;
    a.AvecDocument = 1;
    // The file header says "modified" and the record "not modified", hence the inversion.
    a.NonModifiee = entete.Modifie == 0 ? 1 : 0;
    fait = ModifierLettreType(a);
  } else {
    TArticleLettreType a{};
    a.Libelle.Ecrire(libelle.substr(0, 20));
    a.Categorie = entete.Categorie;
    a.LettreTypeSuivante = 0;
    a.NonModifiee = entete.Modifie == 0 ? 1 : 0;
    a.AvecDocument = 1;
    a.DateFichier = entete.DateDocument;
    a.NomFichier.Ecrire(nom);
    a.Delai = 0;
    fait = CreerLettreType(a);
  }
  if (!fait) return false;
  // The document is stamped with the current version and saved again only after the record is
  // accepted; a refused import leaves the file's contents as they were.
  courrier.Entete().Version = VERSION_COURRIER;
  std::string sousLeMemeNom = nom;
  return courrier.Enregistrer(sousLeMemeNom);
}

// ---------------------------------------------------------------- client requests

bool SupprimerDocumentLettre(const std::string& nom) {
  if (!EstNomFichierCourrierValide(nom)) return false;
  // The extension chooses the folder: a name ending in COU is deleted from the letters folder, any
  // other valid name from the archives.
  const bool lettre = nom.size() >= 3 && TMethodesChaine::EnMajuscules(nom.substr(nom.size() - 3)) == "COU";
  const std::string chemin = (lettre ? DonnerDossierLettres() : DonnerDossierArchives()) + nom;
  return TFile::Existe(chemin) && TFile::Supprimer(chemin);
}

// Carries a change of a student's name or birth date into the archived letters. The sizes are
// checked first because the fields are read at fixed offsets.
void MettreAJourArchivesEleve(std::string_view avant, std::string_view apres) {
  if (avant.size() < TAILLE_ARTICLE_FICHIER_ELEVE || apres.size() < TAILLE_ARTICLE_FICHIER_ELEVE) return;
  const std::string nom = LireTexteCourt(Octets(avant) + NOM_ELEVE, 25);
  const std::string prenom = LireTexteCourt(Octets(avant) + PRENOM_ELEVE, 25);
  const double naissance = octets_le::LireDouble(Octets(avant) + NAISSANCE_ELEVE);
  std::error_code ec;
  // With the error code, a missing archives folder gives an empty loop instead of an exception.
  // Each .ACO file is loaded in turn, so the time grows with the archives.
  for (const fs::directory_entry& e : fs::directory_iterator(DonnerDossierArchives(), ec)) {
    const std::string fichier = e.path().filename().string();
    if (fichier.size() < 4 || TMethodesChaine::EnMajuscules(fichier.substr(fichier.size() - 4)) != ".ACO") continue;
    TKorCourrier courrier;
    if (!courrier.Charger(fichier)) continue;
    TEnteteCourrier& entete = courrier.Entete();
    // Surname, first name and birth date must all match the old record exactly; namesakes born on
    // the same day cannot be told apart here. Comparing the dates with != works because both are
    // stored values, not computed ones.
    if (entete.NomEleve.Lire() != nom || entete.PrenomEleve.Lire() != prenom || entete.DateNaissance != naissance) continue;
    entete.NomEleve.Ecrire(LireTexteCourt(Octets(apres) + NOM_ELEVE, 25));
    entete.PrenomEleve.Ecrire(LireTexteCourt(Octets(apres) + PRENOM_ELEVE, 25));
    entete.DateNaissance = octets_le::LireDouble(Octets(apres) + NAISSANCE_ELEVE);
    courrier.EnregistrerEntete(e.path().string());
  }
}

}  // namespace korvale
