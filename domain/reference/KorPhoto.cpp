/*
 * Keeps the JPEG photos of students and teachers on disk, one file per person named by ident, in a
 * folder tree that depends on the current base. File paths are built from a table's current
 * record, so the operations position the table with SurReference or a table walk before asking for
 * a path. Pictures are decoded as a check both before they are stored and when they are read back.
 * Class and group readings gather the students of the school year, sort them by name and build one
 * stream of entries, which the exports cut back into files. InitialiserPhoto connects the request
 * table and the student and teacher hooks to these same functions.
 */
#include "domain/reference/KorPhoto.h"

#include <algorithm>
#include <bitset>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/BCDirectory.h"
#include "foundation/system/BCFile.h"
#include "foundation/system/EcritureGroupee.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/ModulesRessources.h"
#include "foundation/values/Octets.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

// Returned by reference, so a caller can change the folder for the rest of the run; the program's
// directory is only the value it takes on the first call.
std::string& DossierPhotosCourant() {
  static std::string dossier = DonnerRepertoireProgramme();
  return dossier;
}

namespace {

// Base of the request codes: the low 16 bits carry the operation, so 0x80830000 | 0x0301 gives
// 0x80830301.
constexpr uint32_t CODE_PHOTOS = 0x80830000;

// Empty means that no root was set, and DossierPhotos then falls back on the program's directory.
std::string& RacinePhotos() {
  static std::string racine;
  return racine;
}

// Worked out again at each call, so the folder follows the current base. With root "/data/", base
// number 12 and genre "ELEVES" it gives "/data/PHOTO/12/ELEVES/". The root is joined without
// adding a separator, so it must already end with one; DefinirRacinePhotos sees to that for a root
// it is given.
std::string DossierPhotos(const char* genre) {
  const uint16_t numero = LireNumeroInfosBase(DonnerInfosBase(IndiceBaseCourante()));
  const std::string racine = RacinePhotos().empty() ? DonnerRepertoireProgramme() : RacinePhotos();
  return racine + "PHOTO/" + std::to_string(numero) + "/" + genre + "/";
}

// The outcome travels as 1 or 0, with the data block behind it; without `donnees` the reply has a
// size of 0.
void Repondre(uint32_t code, bool succes, const std::string& donnees = {}) {
  EnvoyerReponseRequete(code, succes ? 1 : 0, static_cast<uint32_t>(donnees.size()), donnees.data(), false);
}

// The whole file, bounded; false when it is missing or cannot be read.
bool LireFichierPhoto(const std::string& nom, std::string& octets) {
  // On a false return the buffer may be empty or partly filled, so its content counts only when
  // the result is true.
  octets.clear();
  std::ifstream f(nom, std::ios::binary);
  if (!f) return false;
  f.seekg(0, std::ios::end);
  const std::streamoff taille = f.tellg();
  // tellg gives -1 on failure, hence the signed test before the cast. The limit is applied before
  // the resize, so an oversized file costs no memory.
  if (taille < 0 || static_cast<uint64_t>(taille) > TAILLE_MAX_PHOTO) return false;
  f.seekg(0);
  octets.resize(static_cast<size_t>(taille));
  return static_cast<bool>(f.read(octets.data(), taille));
}

// Throws EImageJpeg unless the bytes are one whole JPEG picture of a bounded size: the library
// paints the missing rows of a truncated file grey and only warns, which a store must not keep.
TImageRGBA VerifierJpeg(const uint8_t* donnees, size_t taille) {
  // Tested before decoding, so that oversized data never reaches the decoder.
  if (taille > TAILLE_MAX_PHOTO) throw EImageJpeg("Invalid JPEG image: larger than the photos' limit");
  TImageRGBA image = DecoderJpeg(donnees, taille);
  if (image.Avertissements > 0) throw EImageJpeg("Invalid JPEG image: truncated or damaged data");
  return image;
}

// The photo of file `nom` checked as a picture; empty without a file.
std::string LirePhotoVerifiee(const std::string& nom) {
  // A missing, oversized or unreadable file gives an empty string, while a file that is read but
  // is no whole JPEG makes VerifierJpeg throw. The exception is left to the caller, which can so
  // tell a damaged photo from an absent one.
  std::string octets;
  if (!TFile::Existe(nom) || !LireFichierPhoto(nom, octets)) return {};
  VerifierJpeg(reinterpret_cast<const uint8_t*>(octets.data()), octets.size());
  return octets;
}

// The picture is checked before the folder or the file is touched, so a refused one leaves the
// photo already stored as it was. The refusal comes back as false rather than as an exception.
bool EcrirePhoto(const std::string& dossier, const std::string& fichier, const uint8_t* donnees, size_t taille) {
  try {
    VerifierJpeg(donnees, taille);
  } catch (const EImageJpeg&) {
    return false;
  }
  return TDirectory::Creer(dossier) && TFile::EcrireEntier(fichier, donnees, taille);
}

// False also when there was no file, so a caller that passes this result on reports "nothing
// deleted" for a person without a photo.
bool SupprimerFichierPhoto(const std::string& nom) { return TFile::Existe(nom) && TFile::Supprimer(nom); }

double DebutAnnee() { return ParametresBase().DebutAnneeScolaire; }

// The students of a class (group) over the school year [S, S + 364].
std::vector<uint32_t> ElevesDeClasseSurAnnee(uint32_t classe) {
  std::vector<uint32_t> eleves;
  // The hook may not be installed; the class then counts as having no students, and reading or
  // deleting its photos does nothing.
  const auto& appartenances = CrochetsRelationGroupeEleve().AppartenancesClasse;
  if (!appartenances) return eleves;
  for (const TAppartenanceClasse& a : appartenances(classe, DebutAnnee(), DebutAnnee() + 364)) eleves.push_back(a.Eleve);
  return eleves;
}
// Same window and same fallback as for a class, but the group hook already returns record numbers.
std::vector<uint32_t> ElevesDeGroupeSurAnnee(uint32_t groupe) {
  const auto& eleves = CrochetsGroupe().ElevesDeGroupe;
  return eleves ? eleves(groupe, DebutAnnee(), DebutAnnee() + 364) : std::vector<uint32_t>{};
}

// The students in the order of the name key, each once.
std::vector<uint32_t> OrdonnerParNom(const std::vector<uint32_t>& eleves) {
  // The set serves both to drop duplicates, such as a student who left the class and came back,
  // and to test membership quickly. The order comes from walking the student table by key 2, so a
  // number the walk does not meet is dropped.
  const std::set<uint32_t> voulus(eleves.begin(), eleves.end());
  std::vector<uint32_t> ordre;
  if (voulus.empty()) return ordre;
  ParcourirEleves(
      [&] {
        if (voulus.count(TableEleve().NumeroCourant()) != 0) ordre.push_back(TableEleve().NumeroCourant());
        return false;
      },
      2);
  return ordre;
}

// The photo stream of `eleves` (in name order) under request `code`.
bool LirePhotosEleves(uint32_t code, const std::vector<uint32_t>& eleves, std::string& flux) {
  // Lives until the end of the function, so the bracket also covers the reply.
  TTraitementEnCours traitement(code);
  flux.clear();
  for (uint32_t eleve : OrdonnerParNom(eleves))
    TableEleve().SurReference(eleve, [&] { return AjouterPhotoEleveCourantAuFlux(flux), true; });
  Repondre(code, true, flux);
  return true;
}

bool LirePhotoPersonne(uint32_t code, const TTableDomaine& table, uint32_t numero,
                       std::string (*fichier)(), std::string& flux) {
  // `fichier` reads the ident of the current record, which is why it is passed as a function and
  // called inside SurReference; called earlier, it would name another person's file. A person
  // without a photo still gets a successful reply, with an empty block.
  TTraitementEnCours traitement(code);
  table.SurReference(numero, [&] { return flux = LirePhotoVerifiee(fichier()), true; });
  Repondre(code, true, flux);
  return true;
}

bool EnregistrerPhotoPersonne(uint32_t code, const TTableDomaine& table, uint32_t numero, std::string (*dossier)(),
                              std::string (*fichier)(), const uint8_t* donnees, size_t taille) {
  TTraitementEnCours traitement(code);
  // Both paths are asked for inside the callback because the file name depends on the record being
  // current. The reply carries the same result as the return value.
  const bool succes =
      table.SurReference(numero, [&] { return EcrirePhoto(dossier(), fichier(), donnees, taille); });
  Repondre(code, succes);
  return succes;
}

// Each record of `numeros` of `table` read in turn, under one bracket of `code`.
bool PourChaque(uint32_t code, const TTableDomaine& table, const std::vector<uint32_t>& numeros,
                const std::function<void()>& action) {
  // With nothing to do, no bracket is opened.
  if (numeros.empty()) return true;
  TTraitementEnCours traitement(code);
  // The results are ignored: a record without a photo, or one that cannot be reached, does not
  // stop the others, and the function returns true in any case.
  for (uint32_t numero : numeros) table.SurReference(numero, [&] { return action(), true; });
  return true;
}
std::vector<uint32_t> Joindre(const std::vector<uint32_t>& conteneurs,
                              std::vector<uint32_t> (*membres)(uint32_t conteneur)) {
  // Duplicates are kept: a student in two of the classes appears twice, and the second deletion
  // simply finds no file.
  std::vector<uint32_t> tous;
  for (uint32_t c : conteneurs)
    for (uint32_t m : membres(c)) tous.push_back(m);
  return tous;
}
// Opens no bracket of its own, so that it can run many times under the single one of PourChaque or
// of SupprimerPhotosTousEleves. SupprimerPhotoEleveCourant is the counterpart that opens one.
void SupprimerPhotoEleveCouranteSansCrochet() { SupprimerFichierPhoto(DonnerFichierPhotoEleveCourant()); }
void SupprimerPhotoProfesseurCouranteSansCrochet() { SupprimerFichierPhoto(DonnerFichierPhotoProfesseurCourant()); }

// The teachers of the class: of its services and courses (every unit that knows some adds them),
// and the co-teachers of its services.
std::vector<uint32_t> ProfesseursDeClasse(uint32_t classe) {
  std::vector<uint32_t> professeurs = RemplirTableauProfesseursDeClasse(classe);
  // The co-teachers are added only when the ".SER" table is registered; without it the first list
  // stands alone. A teacher of several services may appear more than once.
  if (DonnerTableDomaine(".SER") != nullptr && TableService().Xi() != nullptr)
    ParcourirServicesDeClasse(classe, true, [&] {
      for (uint32_t p : DonnerProfesseursService(TableService().NumeroCourant(), true)) professeurs.push_back(p);
      return false;
    });
  return professeurs;
}

// A bare file name inside the export folder, in the file system's encoding; empty when none can
// be made (a name whose separators would take the file out of the folder is cleaned, never
// followed).
std::string NomFichierExport(const std::string& nom) {
  // Characters 0 to 31 are handed to the cleaning as forbidden, besides those it handles itself.
  // The name is converted from code page 1252 to UTF-8 first, so the cleaning works on the
  // encoding that is written to disk.
  std::bitset<256> controles;
  for (int c = 0; c < 32; ++c) controles.set(size_t(c));
  const std::string propre = TFile::NettoyerNom(PageDeCodeVersUTF8(nom, 1252), '_', controles);
  // A name made only of dots, such as "." or "..", designates a folder and not a file, so it is
  // refused like an empty one.
  if (propre.empty() || propre.find_first_not_of('.') == std::string::npos) return {};
  return propre;
}

}  // namespace

// The name is settled before the folder is created, so a refused name leaves no empty folder
// behind. An empty folder path is refused too, which also makes the later back() valid.
bool EcrirePhotoExportee(const std::string& dossier, const std::string& nom, const uint8_t* octets, size_t taille) {
  const std::string propre = NomFichierExport(nom);
  if (propre.empty() || dossier.empty()) return false;
  if (!TDirectory::Existe(dossier) && !TDirectory::Creer(dossier)) return false;
  std::string cible = dossier;
  if (cible.back() != '/') cible += '/';
  return TFile::EcrireEntier(cible + propre, octets, taille);
}

namespace {

// Steps 1-4 of an export: the stream of the container's students, then one file per photo.
bool ExporterFlux(const std::string& flux, const std::string& dossier, int32_t format, int32_t& nombre,
                  const std::string& separateur) {
  // Each entry is the ident on 32 bits, the size on 8 bytes, then the picture, exactly as
  // AjouterPhotoEleveCourantAuFlux writes them; the two must change together.
  TLecteurOctets lecteur(flux.data(), flux.size());
  while (lecteur.Reste() > 0) {
    const uint32_t ident = lecteur.U32();
    uint64_t taille = 0;
    // A size with its top bit set would be negative as a signed number and is refused before it is
    // used as a length.
    if (!lecteur.Lire(&taille, 8) || int64_t(taille) < 0) return false;
    // A student without a photo has an entry of size 0; it is passed over and not counted.
    if (taille == 0) continue;
    const uint8_t* octets = lecteur.Prendre(size_t(taille));
    if (octets == nullptr) return false;  // a copy of fewer bytes than announced
    std::string nom;
    TableEleve().SurIdent(ident, [&] { return nom = DonnerNomExportPhotoEleve(format, separateur), true; });
    // The first failure ends the export, but the files written before it stay and remain counted
    // in `nombre`.
    if (!EcrirePhotoExportee(dossier, nom, octets, size_t(taille))) return false;
    ++nombre;
  }
  return true;
}

bool Exporter(uint32_t code, const TTableDomaine& table, uint32_t numero, std::vector<uint32_t> (*eleves)(uint32_t),
              const std::string& dossier, int32_t format, int32_t& nombre, const std::string& separateur) {
  TTraitementEnCours traitement(code);
  // An unknown class or group counts as a success with nothing written, and `nombre` keeps the
  // value it came with.
  if (numero == 0 || !table.Existe(numero)) return true;  // no class (group): nothing to export
  std::string flux;
  for (uint32_t eleve : OrdonnerParNom(eleves(numero)))
    TableEleve().SurReference(eleve, [&] { return AjouterPhotoEleveCourantAuFlux(flux), true; });
  // Each student reached adds an entry even without a photo, so an empty stream means there were
  // no students; that is a success even with no folder given. `nombre` is added to and not reset
  // here, so the caller sets its starting value.
  return flux.empty() || (!dossier.empty() && ExporterFlux(flux, dossier, format, nombre, separateur));
}

// A picture drawn at `largeur` x `hauteur`, each pixel the mean of the source pixels it covers.
void Etirer(TImageRGBA& image, int32_t largeur, int32_t hauteur) {
  // A reduction can round a side down to 0; at least one pixel is kept, for instance for a 5-pixel
  // side at 10 %.
  largeur = std::max(largeur, 1);
  hauteur = std::max(hauteur, 1);
  std::vector<uint8_t> pixels(size_t(largeur) * size_t(hauteur) * 4);
  const int64_t W = image.Largeur, H = image.Hauteur;
  for (int64_t y = 0; y < hauteur; ++y) {
    // Integer bounds make neighbouring cells meet without gap or overlap when shrinking: 5 source
    // rows drawn on 2 give rows 0-1 and then 2-4. The max keeps at least one source row when
    // enlarging, where both bounds could be equal, so the divisor `n` is not 0. The products are
    // in 64 bits to avoid overflow.
    const int64_t y0 = y * H / hauteur, y1 = std::max(y0 + 1, (y + 1) * H / hauteur);
    for (int64_t x = 0; x < largeur; ++x) {
      const int64_t x0 = x * W / largeur, x1 = std::max(x0 + 1, (x + 1) * W / largeur);
      uint64_t somme[4] = {0, 0, 0, 0};
      for (int64_t sy = y0; sy < y1; ++sy)
        for (int64_t sx = x0; sx < x1; ++sx)
          for (int k = 0; k < 4; ++k) somme[k] += image.Pixels[size_t((sy * W + sx) * 4 + k)];
      const uint64_t n = uint64_t((y1 - y0) * (x1 - x0));
      for (int k = 0; k < 4; ++k) pixels[size_t((y * largeur + x) * 4 + k)] = uint8_t(somme[k] / n);
    }
  }
  // Replaced only now, since the loops above still read the old pixels with the old dimensions.
  image.Largeur = largeur;
  image.Hauteur = hauteur;
  image.Pixels = std::move(pixels);
}

// ---- Requests: each code over the records of one table ----
// The record of the parameter's ident in the row's table: a person, class or group that the
// base does not hold, nothing done, and said so.
template <bool (*F)(uint32_t, std::string&)>
bool LirePhotosRecues(TContexteRequete& r) {
  // Dropped on return: the function called has already sent the stream in its own reply.
  std::string flux;
  const uint32_t numero = r.Table().DonnerReference(r.Parametre());
  return numero != 0 && F(numero, flux);
}
// The picture is the whole block.
template <bool (*F)(uint32_t, const uint8_t*, size_t)>
bool EnregistrerPhotoRecue(TContexteRequete& r) {
  const uint32_t numero = r.Table().DonnerReference(r.Parametre());
  // The size is not announced in the block: whatever is left in the reader is the picture, so
  // nothing else may follow it.
  const size_t taille = r.Lecteur().Reste();
  const uint8_t* photo = r.Lecteur().Prendre(taille);
  return numero != 0 && F(numero, photo, taille);
}
// F acts on the current record, so it is called inside SurReference. Its result is the answer,
// false therefore for a person without a photo.
template <bool (*F)()>
bool SupprimerPhotoRecue(TContexteRequete& r) {
  const uint32_t numero = r.Table().DonnerReference(r.Parametre());
  return numero != 0 && r.Table().SurReference(numero, [] { return F(), true; });
}
// The records of the ident buffer of the row's table.
template <bool (*F)(const std::vector<uint32_t>&)>
bool SupprimerPhotosRecues(TContexteRequete& r) {
  return F(std::vector<uint32_t>(r.Liste().valeurs, r.Liste().valeurs + r.Liste().nombre));
}
constexpr TRequeteTable LignePhoto(uint16_t operation, TRoutineRequete routine, TFormeRequete forme = TFormeRequete::Table) {
  return {.Operation = operation, .Routine = routine, .Forme = forme};
}
// Rows marked LISTE receive a buffer of several records; the others name one record by the
// parameter, except 0x0004 and 0x0304, which ignore it. The 0x0004 row merely answers true:
// exports are run by calling ExporterPhotosClasse or ExporterPhotosGroupe directly.
inline constexpr TFormeRequete LISTE = TFormeRequete::Liste;
// 0x0005 is not served.
inline constexpr TRequeteFamille REQUETES_PHOTOS[] = {
    {".ELE", LignePhoto(0x0000, LirePhotosRecues<LirePhotoEleve>)},
    {".CLA", LignePhoto(0x0001, LirePhotosRecues<LirePhotosClasse>)},
    {".GRO", LignePhoto(0x0002, LirePhotosRecues<LirePhotosGroupe>)},
    {".ELE", LignePhoto(0x0003, EnregistrerPhotoRecue<EnregistrerPhotoEleve>)},
    {".ELE", LignePhoto(0x0004, [](TContexteRequete&) { return true; })},
    {".PRO", LignePhoto(0x0006, LirePhotosRecues<LirePhotoProfesseur>)},
    {".PRO", LignePhoto(0x0007, EnregistrerPhotoRecue<EnregistrerPhotoProfesseur>)},
    {".ELE", LignePhoto(0x0300, SupprimerPhotoRecue<SupprimerPhotoEleveCourant>)},
    {".ELE", LignePhoto(0x0301, SupprimerPhotosRecues<SupprimerPhotosEleves>, LISTE)},
    {".CLA", LignePhoto(0x0302, SupprimerPhotosRecues<SupprimerPhotosElevesDeClasses>, LISTE)},
    {".GRO", LignePhoto(0x0303, SupprimerPhotosRecues<SupprimerPhotosElevesDeGroupes>, LISTE)},
    {".ELE", LignePhoto(0x0304, [](TContexteRequete&) { return SupprimerPhotosTousEleves(); })},
    {".PRO", LignePhoto(0x0305, SupprimerPhotoRecue<SupprimerPhotoProfesseurCourant>)},
    {".PRO", LignePhoto(0x0306, SupprimerPhotosRecues<SupprimerPhotosProfesseurs>, LISTE)},
    {".CLA", LignePhoto(0x0307, SupprimerPhotosRecues<SupprimerPhotosProfesseursDeClasses>, LISTE)},
};

}  // namespace

// ---------------------------------------------------------------- start-up

void DefinirRacinePhotos(const std::string& dossier) {
  // An empty root stays empty, because that is the sign for the program's directory; adding "/" to
  // it would instead point at the file system's root. "/srv/photos" becomes "/srv/photos/".
  RacinePhotos() = dossier;
  if (!dossier.empty() && dossier.back() != '/') RacinePhotos() += '/';
}

void InitialiserPhoto() {
  // Called for its side effect: the static folder has its starting value from start-up on.
  DossierPhotosCourant();
  EnregistrerFamilleLignes(0x830000, RequeteTraitementPropre, REQUETES_PHOTOS);
  // A student deleted loses its photo; a new student never inherits a file left under its ident.
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorPhoto", [](uint32_t eleve, bool historique) {
    // With `historique` set, the photo is kept.
    if (!historique) SupprimerPhotoEleve(eleve);
  });
  // This hook receives an ident and not a record number, so the path is built directly, without
  // positioning the table.
  ServicesEleve().SupprimerPhotoEleve.Installer("KorPhoto", [](uint32_t ident) {
    TTraitementEnCours traitement(CODE_PHOTOS | 0x0300);
    SupprimerFichierPhoto(DonnerDossierPhotosEleves() + std::to_string(ident) + ".jpg");
  });
  ServicesEleve().EstEleveSansPhoto.Installer("KorPhoto", [](uint32_t eleve) {
    return TableEleve().SurReference(eleve, [] { return EstEleveCourantSansPhoto(); });
  });
  // Looks only at whether the file is there; unlike the student hook above, it does not read or
  // decode the picture.
  CrochetsProfesseur().PhotoVide.Installer("KorPhoto", [](uint32_t ident) {
    return !TFile::Existe(DonnerDossierPhotosProfesseurs() + std::to_string(ident) + ".jpg");
  });
}

// ---------------------------------------------------------------- folders and files

std::string DonnerDossierPhotosEleves() { return DossierPhotos("ELEVES"); }
std::string DonnerDossierPhotosProfesseurs() { return DossierPhotos("ENSEIGNANTS"); }
// Needs a current student record. The name uses the ident and not the record number, so ident 1234
// gives "1234.jpg" in the students' folder.
std::string DonnerFichierPhotoEleveCourant() {
  return DonnerDossierPhotosEleves() + std::to_string(TableEleve().IdentCourant()) + ".jpg";
}
KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_PHOTO_ELEVE, TableEleve)
std::string DonnerFichierPhotoProfesseurCourant() {
  return DonnerDossierPhotosProfesseurs() + std::to_string(TableProfesseur().IdentCourant()) + ".jpg";
}
KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_PHOTO_PROFESSEUR, TableProfesseur)

// ---------------------------------------------------------------- reading

bool LirePhotoEleve(uint32_t eleve, std::string& flux) {
  return LirePhotoPersonne(CODE_PHOTOS | 0x0000, TableEleve(), eleve, DonnerFichierPhotoEleveCourant, flux);
}
bool LirePhotoProfesseur(uint32_t professeur, std::string& flux) {
  return LirePhotoPersonne(CODE_PHOTOS | 0x0006, TableProfesseur(), professeur, DonnerFichierPhotoProfesseurCourant,
                           flux);
}
bool LirePhotosClasse(uint32_t classe, std::string& flux) {
  return LirePhotosEleves(CODE_PHOTOS | 0x0001, ElevesDeClasseSurAnnee(classe), flux);
}
bool LirePhotosGroupe(uint32_t groupe, std::string& flux) {
  return LirePhotosEleves(CODE_PHOTOS | 0x0002, ElevesDeGroupeSurAnnee(groupe), flux);
}

void AjouterPhotoEleveCourantAuFlux(std::string& flux) {
  // Read and checked before anything is written, so a damaged photo throws without leaving half an
  // entry in the stream. A student without a photo gives an entry with its ident and size 0.
  const std::string photo = LirePhotoVerifiee(DonnerFichierPhotoEleveCourant());
  TEcrivainOctets ecrivain(flux);
  ecrivain.U32(TableEleve().IdentCourant());
  const uint64_t taille = photo.size();
  ecrivain.Ecrire(&taille, 8);
  ecrivain.Ecrire(photo.data(), photo.size());
}

bool EstEleveCourantSansPhoto() { return LirePhotoVerifiee(DonnerFichierPhotoEleveCourant()).empty(); }
bool EstProfesseurCourantSansPhoto() { return LirePhotoVerifiee(DonnerFichierPhotoProfesseurCourant()).empty(); }

// False for an unknown student or a file that cannot be read; a damaged picture throws EImageJpeg.
// In both cases `image` keeps its former content, being assigned only once the check has passed.
bool ChargerPhotoEleve(uint32_t eleve, TImageRGBA& image) {
  std::string octets;
  if (!TableEleve().Existe(eleve) || !LireFichierPhoto(DonnerFichierPhotoEleve(eleve), octets)) return false;
  image = VerifierJpeg(reinterpret_cast<const uint8_t*>(octets.data()), octets.size());
  return true;
}

// ---------------------------------------------------------------- storing

namespace {
// The photos of `table`'s records as one change of the folder (see KorPhoto.h).
bool EnregistrerPhotosPersonnes(const TTableDomaine& table, const std::vector<TPhotoPersonne>& photos,
                                std::string (*dossier)(), std::string (*fichier)()) {
  // An empty list is a success and does not even create the folder.
  if (photos.empty()) return true;
  const std::string repertoire = dossier();
  if (!TDirectory::Creer(repertoire)) return false;
  TEcritureGroupee groupe((std::filesystem::path(repertoire) / "photos.jnl").string());
  // One refused picture, unreachable record or failed addition returns before Valider, so the
  // group is validated only when every photo has been accepted. Unlike the single-photo functions,
  // no request bracket is opened and no reply is sent.
  for (const TPhotoPersonne& p : photos) {
    try {
      VerifierJpeg(p.Jpeg.data(), p.Jpeg.size());
    } catch (const EImageJpeg&) {
      return false;
    }
    std::string nom;
    if (!table.SurReference(p.Numero, [&] { return nom = fichier(), true; }) ||
        !groupe.Ajouter(nom, p.Jpeg.data(), p.Jpeg.size()))
      return false;
  }
  return groupe.Valider();
}
}  // namespace

bool EnregistrerPhotosEleves(const std::vector<TPhotoPersonne>& photos) {
  return EnregistrerPhotosPersonnes(TableEleve(), photos, DonnerDossierPhotosEleves, DonnerFichierPhotoEleveCourant);
}
bool EnregistrerPhotosProfesseurs(const std::vector<TPhotoPersonne>& photos) {
  return EnregistrerPhotosPersonnes(TableProfesseur(), photos, DonnerDossierPhotosProfesseurs,
                                    DonnerFichierPhotoProfesseurCourant);
}

bool EnregistrerPhotoEleve(uint32_t eleve, const uint8_t* donnees, size_t taille) {
  return EnregistrerPhotoPersonne(CODE_PHOTOS | 0x0003, TableEleve(), eleve, DonnerDossierPhotosEleves,
                                  DonnerFichierPhotoEleveCourant, donnees, taille);
}
bool EnregistrerPhotoProfesseur(uint32_t professeur, const uint8_t* donnees, size_t taille) {
  return EnregistrerPhotoPersonne(CODE_PHOTOS | 0x0007, TableProfesseur(), professeur, DonnerDossierPhotosProfesseurs,
                                  DonnerFichierPhotoProfesseurCourant, donnees, taille);
}

// ---------------------------------------------------------------- deleting

bool SupprimerPhotoEleveCourant() {
  TTraitementEnCours traitement(CODE_PHOTOS | 0x0300);
  return SupprimerFichierPhoto(DonnerFichierPhotoEleveCourant());
}
bool SupprimerPhotoProfesseurCourant() {
  TTraitementEnCours traitement(CODE_PHOTOS | 0x0305);
  return SupprimerFichierPhoto(DonnerFichierPhotoProfesseurCourant());
}
// No bracket and no result, which suits both the deletion hook and a loop already under a bracket;
// a missing photo goes unnoticed.
void SupprimerPhotoEleve(uint32_t eleve) {
  TableEleve().SurReference(eleve, [] { return SupprimerPhotoEleveCouranteSansCrochet(), true; });
}
void SupprimerPhotoProfesseur(uint32_t professeur) {
  TableProfesseur().SurReference(professeur, [] { return SupprimerPhotoProfesseurCouranteSansCrochet(), true; });
}
bool SupprimerPhotosEleves(const std::vector<uint32_t>& eleves) {
  return PourChaque(CODE_PHOTOS | 0x0301, TableEleve(), eleves, SupprimerPhotoEleveCouranteSansCrochet);
}
bool SupprimerPhotosElevesDeClasses(const std::vector<uint32_t>& classes) {
  // Tested before the students are gathered. Classes without any student end the same way, through
  // the empty-list test of PourChaque.
  if (classes.empty()) return true;
  return PourChaque(CODE_PHOTOS | 0x0302, TableEleve(), Joindre(classes, ElevesDeClasseSurAnnee),
                    SupprimerPhotoEleveCouranteSansCrochet);
}
bool SupprimerPhotosElevesDeGroupes(const std::vector<uint32_t>& groupes) {
  if (groupes.empty()) return true;
  return PourChaque(CODE_PHOTOS | 0x0303, TableEleve(), Joindre(groupes, ElevesDeGroupeSurAnnee),
                    SupprimerPhotoEleveCouranteSansCrochet);
}
bool SupprimerPhotosTousEleves() {
  TTraitementEnCours traitement(CODE_PHOTOS | 0x0304);
  // Only files are removed, not records, so the table being walked does not change under the walk.
  ParcourirEleves([] { return SupprimerPhotoEleveCouranteSansCrochet(), false; });
  return true;
}
bool SupprimerPhotosProfesseurs(const std::vector<uint32_t>& professeurs) {
  return PourChaque(CODE_PHOTOS | 0x0306, TableProfesseur(), professeurs, SupprimerPhotoProfesseurCouranteSansCrochet);
}
bool SupprimerPhotosProfesseursDeClasses(const std::vector<uint32_t>& classes) {
  if (classes.empty()) return true;
  // The teachers are gathered first, and the bracket then covers the deletions alone. One taught
  // by several of the classes is tried again, without effect.
  std::vector<uint32_t> tous;
  for (uint32_t classe : classes)
    for (uint32_t p : ProfesseursDeClasse(classe)) tous.push_back(p);
  TTraitementEnCours traitement(CODE_PHOTOS | 0x0307);
  for (uint32_t p : tous) SupprimerPhotoProfesseur(p);
  return true;
}

// ---------------------------------------------------------------- export

std::string DonnerNomExportPhotoEleve(int32_t format, const std::string& separateur) {
  // Format 0 uses the INE; 1 and 2 use the same two name parts in opposite order, so with
  // separator "_" parts A and B give "A_B.jpg" or "B_A.jpg". Any other format leaves the name
  // empty.
  std::string nom;
  switch (format) {
    case 0: nom = EleveCourant().INE.Lire(); break;
    case 1: nom = DonnerNomEleve(0) + separateur + DonnerNomEleve(10); break;
    case 2: nom = DonnerNomEleve(10) + separateur + DonnerNomEleve(0); break;
    default: break;
  }
  // The extension is not added to an empty name, so that callers can still recognise that no name
  // could be made.
  return nom.empty() ? nom : nom + ".jpg";
}

// Only formats 1 and 2 exist for teachers; any other, 0 included, gives an empty name.
std::string DonnerNomExportPhotoProfesseur(int32_t format, const std::string& separateur) {
  std::string nom;
  if (format == 1) nom = DonnerNomProfesseur(false, 0) + separateur + DonnerNomProfesseur(false, 1);
  if (format == 2) nom = DonnerNomProfesseur(false, 1) + separateur + DonnerNomProfesseur(false, 0);
  return nom.empty() ? nom : nom + ".jpg";
}

bool ExporterPhotosClasse(uint32_t classe, const std::string& dossier, int32_t format, int32_t& nombre,
                          const std::string& separateur) {
  // The code here only brackets the work; the outcome goes back through the return value and
  // `nombre`, without a reply being sent.
  return Exporter(CODE_PHOTOS | 0x0004, TableClasse(), classe, ElevesDeClasseSurAnnee, dossier, format, nombre,
                  separateur);
}
bool ExporterPhotosGroupe(uint32_t groupe, const std::string& dossier, int32_t format, int32_t& nombre,
                          const std::string& separateur) {
  return Exporter(CODE_PHOTOS | 0x0005, TableGroupe(), groupe, ElevesDeGroupeSurAnnee, dossier, format, nombre,
                  separateur);
}

// ---------------------------------------------------------------- size

int32_t ReduireTaillePhoto(TImageRGBA& image, std::vector<uint8_t>& jpeg, size_t tailleMax) {
  // Going from 100 in steps of 10 down to 10 allows at most nine reductions, so the loop ends even
  // if the limit is never met; `jpeg` can then still exceed `tailleMax`, and a caller with a
  // strict limit must check its size. A picture that already fits keeps its dimensions and returns
  // 100. Otherwise `image` itself is changed, and matches the last `jpeg` made.
  int32_t pourcentage = 100;
  jpeg = EncoderJpeg(image.Largeur, image.Hauteur, image.Pixels.data());
  // The floor of 10 %: lower, the picture would shrink to nothing.
  while (jpeg.size() > tailleMax && pourcentage > 10) {
    pourcentage -= 10;
    Etirer(image, image.Largeur * pourcentage / 100, image.Hauteur * pourcentage / 100);
    jpeg = EncoderJpeg(image.Largeur, image.Hauteur, image.Pixels.data());
  }
  return pourcentage;
}

}  // namespace korvale
