/*
 * Turns letter files into a header and an editable text, and back. A name is checked and mapped to
 * its folder, then the bytes go to ChargerContenu, whose first word picks the reader for that
 * layout; each reader fills the same entete_ and hands the rest to the editor, converting old
 * categories and address fields on the way. Enregistrer takes the reverse path and writes the
 * current layout only. The folders derive from one root held for the whole process, so
 * DefinirRacineCourriers has to run before the first load or save that should use it.
 */
#include "messaging/letters/KorCourrier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "domain/orientation/internships/KorDomaineProfessionnel.h"
#include "domain/reference/ChampsFusionIPR.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorChampsFusionCourrier.h"
#include "foundation/system/BCFile.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/ModulesRessources.h"
#include "foundation/values/Octets.h"

namespace korvale {

namespace fs = std::filesystem;

namespace {

// The one root shared by the folder functions; while it is empty, DonnerRacineCourriers falls back
// to the program's folder.
std::string& Racine() {
  static std::string racine;
  return racine;
}

std::string Majuscules(std::string_view texte) { return TMethodesChaine::EnMajuscules(std::string(texte)); }

constexpr std::array<std::string_view, 6> EXTENSIONS_ARCHIVE = {"ACO", "ACP", "ACR", "ACM", "ACN", "ACI"};

// The whole file; false when it cannot be read.
bool LireFichier(const std::string& chemin, std::string& contenu) {
  std::ifstream f(chemin, std::ios::binary);
  if (!f) return false;
  contenu.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !f.bad();
}

// The path of `nom` in `dossier`, as spelt on disk when only its case differs.
std::string CheminExistant(const std::string& dossier, const std::string& nom) {
  // The exact spelling wins; the search for another case comes second. When neither exists the
  // plain path is returned, so the caller simply fails to open it.
  const std::string chemin = dossier + nom;
  if (TFile::Existe(chemin)) return chemin;
  const std::string reel = TFile::DonnerNomReel(chemin);
  return reel.empty() ? chemin : reel;
}

bool ExisteSansCasse(const std::string& chemin) { return TFile::Existe(chemin) || !TFile::DonnerNomReel(chemin).empty(); }

// Centimetres as the document's twips, rounded as the system rounds (halves to even).
int32_t TwipsDeCentimetres(double cm) { return static_cast<int32_t>(std::nearbyint(cm * 566.929)); }

// The address lines of a recipient kind: fields of its merge-field list by position (-1: none),
// each line's fields separated by a blank.
using TChampParPosition = std::string (*)(int32_t numero);
struct TBlocAdresse {
  TChampParPosition Champ;
  std::array<std::array<int8_t, 3>, 5> Lignes;
};

// The teachers' merge fields live with the client's screens; those of their address here.
constexpr const char* CHAMPS_ADRESSE_PROFESSEUR[] = {"CivProf", "NomProf", "Pr\xE9nomProf", "AdrLigne1Prof",
                                                     "AdrLigne2Prof", "CodePostalProfesseur", "VilleProfesseur"};
// No range check: `numero` must be 0 to 6, an index into the list above. For example, 5 gives the
// CodePostalProfesseur field between its two marks.
std::string ChampAdresseProfesseur(int32_t numero) { return "\xAB" + std::string(CHAMPS_ADRESSE_PROFESSEUR[numero]) + "\xBB"; }
std::string ChampResponsable(int32_t numero) { return DonnerChampFusionCourrierEleve(uint8_t(numero)); }
std::string ChampMaitreDeStage(int32_t numero) { return DonnerChampFusionCourrier(numero); }
std::string ChampPersonnel(int32_t numero) { return DonnerLibelleChampFusionPersonnel(uint8_t(numero)); }

// Unused slots must be written as -1: an omitted one would be zero, which is a valid field number.
constexpr TBlocAdresse BLOC_PROFESSEUR = {ChampAdresseProfesseur, {{{0, 1, 2}, {3, -1, -1}, {4, -1, -1}, {5, 6, -1}, {-1, -1, -1}}}};
constexpr TBlocAdresse BLOC_RESPONSABLE = {ChampResponsable, {{{58, 60, 61}, {62, -1, -1}, {63, -1, -1}, {66, 67, -1}, {-1, -1, -1}}}};
constexpr TBlocAdresse BLOC_MAITRE_DE_STAGE = {ChampMaitreDeStage, {{{20, 21, 22}, {7, -1, -1}, {8, -1, -1}, {9, -1, -1}, {12, 13, -1}}}};
constexpr TBlocAdresse BLOC_PERSONNEL = {ChampPersonnel, {{{7, 8, 9}, {10, -1, -1}, {11, -1, -1}, {14, 15, -1}, {-1, -1, -1}}}};
constexpr TBlocAdresse BLOC_INSPECTEUR = {DonnerChampFusionIPR, {{{7, 8, 9}, {10, -1, -1}, {11, -1, -1}, {14, 15, -1}, {-1, -1, -1}}}};

// The category groups match those of DonnerExtensionArchiveCourrier, except that 12 falls under
// the default here; change both together. Category 21, for instance, gets this block and ".ACM".
const TBlocAdresse& BlocAdresse(uint8_t categorie) {
  if ((categorie >= 13 && categorie <= 16) || categorie == 21) return BLOC_MAITRE_DE_STAGE;
  switch (categorie) {
    case 11: return BLOC_PROFESSEUR;
    case 17: return BLOC_PERSONNEL;
    case 18: return BLOC_INSPECTEUR;
    default: return BLOC_RESPONSABLE;
  }
}

// Produces merge fields, not values. Rows made only of -1 are dropped, so category 11 gives four
// lines: three name fields, two single address lines, then postal code and town.
std::vector<std::string> LignesAdresse(uint8_t categorie) {
  const TBlocAdresse& bloc = BlocAdresse(categorie);
  std::vector<std::string> lignes;
  for (const auto& champs : bloc.Lignes) {
    std::string ligne;
    for (int8_t numero : champs)
      if (numero >= 0) ligne += (ligne.empty() ? "" : " ") + bloc.Champ(numero);
    if (!ligne.empty()) lignes.push_back(ligne);
  }
  return lignes;
}

// The one-time replacement of a recipient's address field by its lines, by category.
struct TRemplacementAdresse {
  uint8_t Categorie;
  const char* Champ;
  const char* Lignes;
};
// The literals are split after \xAB because a hexadecimal escape swallows the hex digits that
// follow, and "Ad" would be taken as such. "\xABVilleResp." needs no split, V being no hex digit.
// Each \r ends a line.
constexpr TRemplacementAdresse REMPLACEMENTS_ADRESSE[] = {
    {11, "\xAB" "AdrProfesseur\xBB",
     "\xAB" "AdrLigne1Prof\xBB\r \xAB" "AdrLigne2Prof\xBB\r \xAB" "AdrLigne3Prof\xBB \xAB" "AdrLigne4Prof\xBB"},
    {12, "\xAB" "AdrResp.\xBB",
     "\xAB" "AdrLigne1Resp.\xBB\r \xAB" "AdrLigne2Resp.\xBB\r \xAB" "AdrLigne3Resp.\xBB \xAB" "AdrLigne4Resp.\xBB\r "
     "\xAB" "CodePostalResp.\xBB\r \xABVilleResp.\xBB"},
    {17, "\xAB" "AdrPrsn\xBB",
     "\xAB" "AdrLigne1Prsn\xBB\r \xAB" "AdrLigne2Prsn\xBB\r \xAB" "AdrLigne3Prsn\xBB \xAB" "AdrLigne4Prsn\xBB"}};

// Letter types whose category an older document stored otherwise.
struct TCategorieParNom {
  std::string_view Nom;
  uint8_t Categorie;
};
// Compared exactly, case included, with the name stored in the header; a match takes precedence
// over the numeric shift in LireVersion8.
constexpr TCategorieParNom CATEGORIES_VERSION_8[] = {
    {"Devoir supl", 3}, {"Exclusion_cours", 5}, {"Retenue", 4}, {"TIG", 6}, {"site internet", 12}};

constexpr char ADRESSE_AUTO[] = "\xAB" "Adresse auto.\xBB";

}  // namespace

// ---------------------------------------------------------------- folders and names

void DefinirRacineCourriers(const std::string& racine) {
  // The final '/' is required because the folder names are simply appended: "data" becomes
  // "data/". An empty root is kept empty, which restores the default.
  Racine() = racine.empty() || racine.back() == '/' ? racine : racine + "/";
}
std::string DonnerRacineCourriers() { return Racine().empty() ? DonnerRepertoireProgramme() : Racine(); }
std::string DonnerDossierLettres() { return DonnerRacineCourriers() + "Courrier/"; }
std::string DonnerDossierOriginaux() { return DonnerRacineCourriers() + "Originaux/"; }
std::string DonnerDossierArchives() { return DonnerRacineCourriers() + "Archive/"; }

bool EstNomArchiveCourrier(std::string_view nom) {
  // Only the last three characters count, without checking for a dot; EstNomFichierCourrierValide
  // is the stricter test.
  if (nom.size() < 3) return false;
  const std::string fin = Majuscules(nom.substr(nom.size() - 3));
  return std::find(EXTENSIONS_ARCHIVE.begin(), EXTENSIONS_ARCHIVE.end(), fin) != EXTENSIONS_ARCHIVE.end();
}

std::string DonnerDossierFichierCourrier(std::string_view nom, bool original) {
  // The archive test comes first, so `original` has no effect on an archive name.
  if (EstNomArchiveCourrier(nom)) return DonnerDossierArchives();
  return original ? DonnerDossierOriginaux() : DonnerDossierLettres();
}

std::string DonnerExtensionArchiveCourrier(uint8_t categorie) {
  if ((categorie >= 13 && categorie <= 16) || categorie == 21) return ".ACM";
  switch (categorie) {
    case 11: return ".ACP";
    case 12: return ".ACR";
    case 17: return ".ACN";
    case 18: return ".ACI";
    default: return ".ACO";
  }
}

bool EstNomFichierNuAvecExtension(std::string_view nom, std::initializer_list<std::string_view> extensions) {
  if (nom.empty() || nom == "." || nom == "..") return false;
  // The unsigned cast keeps accented characters, negative where char is signed, from being taken
  // for control characters. A zero byte is refused by the first test, before strchr could match it
  // with its terminator.
  for (char c : nom)
    if (static_cast<unsigned char>(c) < 32 || std::strchr("\\/:*?\"<>|", c) != nullptr) return false;
  // Only the name is put in capitals, so the extensions must be passed in capitals.
  const std::string majuscules = Majuscules(nom);
  return std::any_of(extensions.begin(), extensions.end(), [&](std::string_view e) {
    return majuscules.size() >= e.size() && majuscules.compare(majuscules.size() - e.size(), e.size(), e) == 0;
  });
}

bool EstNomFichierCourrierValide(std::string_view nom) {
  return EstNomFichierNuAvecExtension(nom, {".COU", ".ACO", ".ACP", ".ACR", ".ACM", ".ACN", ".ACI"});
}

std::string DonnerNomFichierCourrier(bool archive, uint8_t categorie, std::string_view nomLettreType) {
  if (archive) {
    const std::string extension = DonnerExtensionArchiveCourrier(categorie);
    std::vector<std::string> numeros;
    std::error_code ec;
    // Numbers run separately for each extension. If the folder cannot be opened, the error code
    // leaves the loop empty and numbering starts at 00000001.
    for (const fs::directory_entry& e : fs::directory_iterator(DonnerDossierArchives(), ec)) {
      const std::string nom = e.path().filename().string();
      if (nom.size() < extension.size() || Majuscules(nom.substr(nom.size() - extension.size())) != extension) continue;
      const std::string avant = nom.substr(0, nom.find('.'));
      // Other names are ignored. With exactly eight digits, text order is numeric order, so the
      // sort below puts the highest number last: after 00000041 comes 00000042.
      if (avant.size() == 8 && std::all_of(avant.begin(), avant.end(), [](char c) { return c >= '0' && c <= '9'; }))
        numeros.push_back(avant);
    }
    std::sort(numeros.begin(), numeros.end());
    const long suivant = numeros.empty() ? 1 : std::stol(numeros.back()) + 1;
    char nom[32];
    std::snprintf(nom, sizeof nom, "%08ld", suivant);
    return nom + extension;
  }
  const bool courts = ParametresBase().NomFichierDOS != 0;
  // The cut to 24 characters matches the capacity of NomLettreType in the header.
  std::string base = TFile::NettoyerNom(std::string(nomLettreType.substr(0, 24)), '_');
  if (courts && base.size() > 8) base.resize(8);
  const std::string dossier = DonnerDossierLettres();
  if (!ExisteSansCasse(dossier + base + ".COU")) return base + ".COU";
  // Short names leave room for the suffix: "Convocation" first gives "Convocat.COU", then
  // "Convo-1.COU" up to "Convo-99.COU", whose base is still eight characters.
  const std::string prefixe = courts && base.size() > 5 ? base.substr(0, 5) : base;
  for (int32_t i = 1; i <= 99; ++i) {
    const std::string nom = prefixe + "-" + std::to_string(i) + ".COU";
    if (!ExisteSansCasse(dossier + nom)) return nom;
  }
  return {};
}

std::string DonnerNomFichierCourrierPour(const std::string& nom, uint8_t categorie, std::string_view nomLettreType) {
  if (nom == ".COU") return DonnerNomFichierCourrier(false, categorie, nomLettreType);
  // The comparison is case-sensitive: ".ACO" asks for a new number, while ".aco" is returned
  // unchanged and Enregistrer refuses it for its length.
  for (std::string_view e : EXTENSIONS_ARCHIVE)
    if (nom.size() == 4 && nom[0] == '.' && nom.compare(1, 3, e) == 0) return DonnerNomFichierCourrier(true, categorie, {});
  return nom;
}

// ---------------------------------------------------------------- TKorCourrier

TKorCourrier::TKorCourrier(TTexteRiche* editeur, bool creer) : editeur_(editeur) {
  // editeurPropre_ holds ownership and editeur_ is the pointer in use, so a given editor must
  // outlive this object. With `creer` false, editeur_ may stay null, and loading and saving then
  // return false.
  if (editeur_ == nullptr && creer) {
    editeurPropre_ = std::make_unique<TTexteRiche>();
    editeur_ = editeurPropre_.get();
  }
}

TKorCourrier::~TKorCourrier() = default;

int32_t TKorCourrier::LireVersionFichier(std::string_view contenu) {
  return contenu.size() < 4 ? 0 : static_cast<int32_t>(octets_le::LireU32(reinterpret_cast<const uint8_t*>(contenu.data())));
}

bool TKorCourrier::Charger(const std::string& nom, bool original) {
  // Checked before a path is built, so that a name containing a folder never reaches the disk.
  if (!EstNomFichierCourrierValide(nom)) return false;
  std::string contenu;
  if (!LireFichier(CheminExistant(DonnerDossierFichierCourrier(nom, original), nom), contenu)) return false;
  return ChargerContenu(contenu);
}

bool TKorCourrier::ChargerContenu(std::string_view contenu) {
  if (editeur_ == nullptr || contenu.size() < 4) return false;
  // Reset first because the older readers fill only part of the header.
  entete_ = {};
  const int32_t version = LireVersionFichier(contenu);
  bool lu = false;
  if (version <= 6) lu = LireAncienneVersion(contenu);
  else if (version == 7) lu = LireVersion7(contenu);
  else if (version == 8) lu = LireVersion8(contenu);
  else lu = LireVersion9(contenu);
  // A reader may fail after copying the header, so both header and text are emptied rather than
  // left half loaded.
  if (!lu) {
    entete_ = {};
    editeur_->Vider();
    return false;
  }
  // Conversions made while reading do not count as pending changes: EstModifie is false after a
  // load, even where a reader has set entete_.Modifie to 1.
  editeur_->DefinirModifie(false);
  enteteModifie_ = false;
  return true;
}

// Needs a non-null editor, which ChargerContenu has checked before calling the readers.
bool TKorCourrier::LireTexte(std::string_view rtf) { return editeur_->Lire(rtf); }

bool TKorCourrier::LireAncienneVersion(std::string_view contenu) {
  const uint32_t version = static_cast<uint32_t>(LireVersionFichier(contenu));
  // Versions 1 and 2 end after Entier372, the others handled here eight bytes later. Both sizes
  // stop at or before DateDocument, which is why the date is set to 0 below.
  const size_t taille = version == 1 || version == 2 ? 376 : 384;
  if (contenu.size() < taille) return false;
  std::memcpy(&entete_, contenu.data(), taille);
  if (version == 1) entete_.NomLettreType = {};  // the first version named no letter type
  if (entete_.Categorie > 2) entete_.Categorie = 10;
  entete_.DateDocument = 0;
  entete_.Modifie = 1;
  // N records of 20 bytes follow the header.
  const int32_t nombre = entete_.Entier372;
  // The 64-bit product cannot overflow, and the subtraction cannot wrap because the size was
  // checked above. In a version 2 file with 3 records, the text starts at 376 + 60 = 436.
  if (nombre < 0 || uint64_t(nombre) * 20 > contenu.size() - taille) return false;
  if (!LireTexte(contenu.substr(taille + size_t(nombre) * 20))) return false;
  RemplacerAdresseAuto();
  return true;
}

bool TKorCourrier::LireVersion7(std::string_view contenu) {
  if (contenu.size() < TAILLE_ENTETE_COURRIER + 20) return false;
  const auto* octets = reinterpret_cast<const uint8_t*>(contenu.data());
  // The two layouts agree up to Entier372. In version 7 that field and the next byte sit four
  // bytes further, at 376 and 380, so they are fetched one by one; the date is at 384 in both.
  std::memcpy(&entete_, octets, offsetof(TEnteteCourrier, Entier372));
  entete_.Entier372 = static_cast<int32_t>(octets_le::LireU32(octets + 376));
  entete_.Octet376 = octets[380];
  entete_.DateDocument = octets_le::LireDouble(octets + 384);
  if (entete_.Categorie > 2) entete_.Categorie = 10;
  entete_.Modifie = 1;
  if (!LireTexte(contenu.substr(TAILLE_ENTETE_COURRIER + 20))) return false;
  RemplacerAdresseAuto();
  return true;
}

bool TKorCourrier::LireVersion8(std::string_view contenu) {
  if (contenu.size() < TAILLE_ENTETE_COURRIER) return false;
  std::memcpy(&entete_, contenu.data(), TAILLE_ENTETE_COURRIER);
  const std::string nom = entete_.NomLettreType.Lire();
  const auto connue = std::find_if(std::begin(CATEGORIES_VERSION_8), std::end(CATEGORIES_VERSION_8),
                                   [&](const TCategorieParNom& c) { return c.Nom == nom; });
  if (connue != std::end(CATEGORIES_VERSION_8)) entete_.Categorie = connue->Categorie;
  else if (entete_.Categorie > 2) entete_.Categorie = uint8_t(entete_.Categorie + 5);
  entete_.Modifie = 1;
  return LireTexte(contenu.substr(TAILLE_ENTETE_COURRIER));
}

bool TKorCourrier::LireVersion9(std::string_view contenu) {
  if (contenu.size() < TAILLE_ENTETE_COURRIER) return false;
  std::memcpy(&entete_, contenu.data(), TAILLE_ENTETE_COURRIER);
  if (!LireTexte(contenu.substr(TAILLE_ENTETE_COURRIER))) return false;
  // Enregistrer sets the mark to 1, so a saved document skips this step on its next load. Category
  // 12, for example, has its single address field expanded into separate lines.
  if (entete_.MarqueAdresse <= 0) {
    for (const TRemplacementAdresse& r : REMPLACEMENTS_ADRESSE)
      if (r.Categorie == entete_.Categorie) editeur_->Remplacer(r.Champ, r.Lignes);
    entete_.Modifie = 1;
  }
  Reformater();
  return true;
}

void TKorCourrier::RemplacerAdresseAuto() {
  // The marker is removed wherever it occurs, but the block goes in once, at the start. Category 0
  // selects the default block, as would the 0, 1, 2 or 10 that the callers leave in the header.
  if (editeur_->Remplacer(ADRESSE_AUTO, "") > 0) InsererBlocAdresse(0);
}

void TKorCourrier::InsererBlocAdresse(uint8_t categorie) {
  if (editeur_ == nullptr || editeur_->EstVide()) return;
  // Margins are only ever reduced, and before the distances below are computed from them. 10.9 cm
  // gives 6180 twips and 10.92 cm gives 6191, so the tab stop stays positive.
  if (editeur_->MargeGauche() > TwipsDeCentimetres(10.9)) editeur_->DefinirMargeGauche(TwipsDeCentimetres(10.9));
  if (editeur_->MargeHaute() > TwipsDeCentimetres(4.4)) editeur_->DefinirMargeHaute(TwipsDeCentimetres(4.4));
  const int32_t tabulation = TwipsDeCentimetres(10.92) - editeur_->MargeGauche();
  // Empty paragraphs fill the height between the top margin and 4.42 cm (2506 twips). A margin of
  // 1417 leaves 1089, or 4.74 lines, cut to 4; at the 2494 limit there are none.
  const double vides = (TwipsDeCentimetres(4.42) - editeur_->MargeHaute()) / 229.606245;
  std::vector<TParagrapheAInserer> paragraphes;
  for (int32_t i = 0; i < static_cast<int32_t>(std::trunc(vides)); ++i) paragraphes.push_back({});
  for (const std::string& ligne : LignesAdresse(categorie)) paragraphes.push_back({"\t" + ligne, "Arial", 20, {tabulation}});
  TParagrapheAInserer blanc;
  blanc.Texte = " ";
  // Five paragraphs holding a blank separate the address from the letter's text.
  paragraphes.insert(paragraphes.end(), 5, blanc);
  editeur_->InsererParagraphesEnTete(paragraphes);
  Reformater();
}

bool TKorCourrier::Enregistrer(std::string& nom, size_t longueurMax) {
  if (editeur_ == nullptr) return false;
  const std::string cible = DonnerNomFichierCourrierPour(nom, entete_.Categorie, entete_.NomLettreType.Lire());
  // An empty name, given when no free one is left, fails the validity test. The length test
  // refuses a bare extension such as ".cou", which that test accepts.
  if (!EstNomFichierCourrierValide(cible) || cible.size() == 4) return false;
  entete_.Version = VERSION_COURRIER;
  entete_.MarqueAdresse = 1;
  // The header is written as it lies in memory, so the packed structure is itself the file format.
  std::string contenu(reinterpret_cast<const char*>(&entete_), TAILLE_ENTETE_COURRIER);
  contenu += editeur_->Ecrire();
  // The folder is asked for without `original`, so a document loaded from the originals is saved
  // among the letters.
  if (!TFile::EcrireEntier(DonnerDossierFichierCourrier(cible) + cible, contenu.data(), contenu.size())) return false;
  nom = cible.substr(0, longueurMax);
  return true;
}

bool TKorCourrier::EnregistrerEntete(const std::string& chemin) const {
  std::string contenu;
  if (!LireFichier(chemin, contenu) || contenu.size() < 4) return false;
  const char* entete = reinterpret_cast<const char*>(&entete_);
  // The layout is chosen by the version found in the file, not the one in entete_, which may come
  // from another document.
  if (LireVersionFichier(contenu) >= VERSION_COURRIER) {
    if (contenu.size() < TAILLE_ENTETE_COURRIER) return false;
    contenu.replace(0, TAILLE_ENTETE_COURRIER, entete, TAILLE_ENTETE_COURRIER);
  } else {
    // An older layout: only the fields every version shares.
    constexpr size_t debut = offsetof(TEnteteCourrier, Texte), fin = offsetof(TEnteteCourrier, NomLettreType);
    if (contenu.size() < fin) return false;
    // Replaces bytes 8 to 335 with as many others, so the version word and everything after them
    // keep their place.
    contenu.replace(debut, fin - debut, entete + debut, fin - debut);
  }
  return TFile::EcrireEntier(chemin, contenu.data(), contenu.size());
}

bool TKorCourrier::EstModifie() const { return enteteModifie_ || (editeur_ != nullptr && editeur_->EstModifie()); }

void TKorCourrier::AffecterOption(int32_t valeur) {
  // Marks the header as changed even when the value is the same. A change made directly through
  // Entete() does not set this mark.
  entete_.Option = valeur;
  enteteModifie_ = true;
}

void TKorCourrier::AffecterBascule(uint8_t valeur) {
  entete_.Bascule = valeur;
  enteteModifie_ = true;
}

void TKorCourrier::Reformater() {
  if (editeur_ != nullptr) editeur_->Reformater();
}

}  // namespace korvale
