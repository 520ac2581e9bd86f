/*
 * Matches picture files of a folder to pupils or teachers by file name and stores them as JPEG, or
 * writes the stored photos out to a folder under the same naming syntax. The window gathers the
 * folder and the syntax, and Lancer runs AttribuerPhotos or ExporterPhotos behind a wait window,
 * then shows the counts as a message. An attribution goes from a record's name to a file, from the
 * file to checked JPEG bytes, and from there to the store. The walks move the current record of
 * the pupil or teacher table, and the names are read from it, so a name must be taken while its
 * record is current.
 */
#include "screens/general/EcnAttributionPhoto.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "domain/reference/KorPhoto.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "platform/ImageJpeg.h"
#include "printing/PatienterImp.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/Images.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/dialogs/VclDlgs.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/messages/VclDialogue.h"

namespace korvale {

TFicheAffichageAttributionPhoto* FicheAffichageAttributionPhoto = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageAttributionPhoto);

namespace {

// The order is a priority: Chercher tries the extensions in turn and stops at the first file that
// exists, so a .jpg hides a .gif of the same stem.
constexpr const char* EXTENSIONS_PHOTO[] = {".jpg", ".jpeg", ".gif", ".bmp"};
// Counted in bytes, and applied only to the names of the second pass; the first pass uses the full
// export name.
constexpr size_t LONGUEUR_NOM_TABLE_PHOTOS = 25;

// JPEG stores its numbers high byte first, GIF and BMP low byte first, hence the two readers.
uint32_t LireU16BePhoto(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t LireU16LePhoto(const uint8_t* p) { return uint32_t(p[1]) << 8 | p[0]; }
// The value is signed because a BMP stored from the top row down has a negative height. It is
// widened to 64 bits so that even the lowest 32-bit value has an absolute value that fits.
int64_t LireI32LePhoto(const uint8_t* p) {
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// The picture's width and height read from its header, before anything is decoded; false when
// the header cannot be read.
bool LireDimensionsPhoto(const std::vector<uint8_t>& d, int64_t& largeur, int64_t& hauteur) {
  const size_t n = d.size();
  // 26 bytes cover the last field read, the four bytes of the height at offset 22.
  if (n >= 26 && d[0] == 'B' && d[1] == 'M') {
    // The header's own size, at offset 14, tells the layout: the 12-byte one holds 16-bit
    // dimensions at 18 and 20, the others 32-bit ones at 18 and 22.
    if (LireI32LePhoto(&d[14]) == 12) {
      largeur = LireU16LePhoto(&d[18]), hauteur = LireU16LePhoto(&d[20]);
    } else {
      largeur = LireI32LePhoto(&d[18]), hauteur = LireI32LePhoto(&d[22]);
    }
    largeur = std::abs(largeur), hauteur = std::abs(hauteur);
    return true;
  }
  // The logical screen's size at offsets 6 and 8 is taken, not the size of a frame.
  if (n >= 10 && d[0] == 'G' && d[1] == 'I' && d[2] == 'F') {
    largeur = LireU16LePhoto(&d[6]), hauteur = LireU16LePhoto(&d[8]);
    return true;
  }
  if (n >= 4 && d[0] == 0xFF && d[1] == 0xD8) {
    // The first frame header among the markers.
    for (size_t i = 2; i + 9 < n;) {
      // Outside the compressed data a segment must start with 0xFF; anything else means the chain
      // of lengths is broken. The loop's bound keeps the reads, up to d[i + 8], inside the buffer.
      if (d[i] != 0xFF) return false;
      const uint8_t m = d[i + 1];
      // Repeated 0xFF bytes are padding before a marker, so the position moves by one byte only.
      if (m == 0xFF) { ++i; continue; }
      const size_t longueur = LireU16BePhoto(&d[i + 2]);
      // C0 to CF are frame headers except C4, C8 and CC, which carry no dimensions. After the
      // marker come two bytes of length and one of precision, so the height is at i + 5 and the
      // width, stored second, at i + 7.
      if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
        hauteur = LireU16BePhoto(&d[i + 5]), largeur = LireU16BePhoto(&d[i + 7]);
        return true;
      }
      // A segment's length counts its own two bytes, so a smaller value is malformed.
      if (longueur < 2) return false;
      // The marker's two bytes are not in the length: a first segment at 2 with length 16 leads to
      // 2 + 2 + 16 = 20.
      i += 2 + longueur;
    }
  }
  return false;
}

// Reads the whole file, or answers false without throwing for a missing or unreadable one. An
// empty file passes here and is turned down by LireDimensionsPhoto.
bool LireFichierPhotoDossier(const std::string& chemin, std::vector<uint8_t>& octets) {
  std::error_code e;
  const auto taille = std::filesystem::file_size(chemin, e);
  // The size is checked before the buffer is allocated; above 1 GiB the file is not read.
  if (e || taille > (uintmax_t(1) << 30)) return false;
  std::ifstream f(chemin, std::ios::binary);
  if (!f) return false;
  octets.resize(size_t(taille));
  // A read that comes up short, as when the file shrank after its size was taken, sets the
  // stream's failure state and gives false.
  return bool(f.read(reinterpret_cast<char*>(octets.data()), std::streamsize(octets.size())));
}

std::string ExtensionPhoto(const std::string& chemin) {
  std::string e = std::filesystem::path(chemin).extension().string();
  // The cast matters: tolower is undefined for a negative char, which an accented byte can be.
  for (char& c : e) c = char(std::tolower(static_cast<unsigned char>(c)));
  return e;
}

std::string CouperNomPhotos(std::string texte, size_t longueur) {
  if (texte.size() > longueur) texte.resize(longueur);
  return texte;
}

// The stem of the current record under the syntax (Windows-1252): the store's export name without
// its ".jpg"; empty when the record has none.
std::string RacinePhotoCourante(const TSyntaxePhotos& s) {
  // Both name functions work on the current record, so this is called from inside a walk.
  const std::string nom = s.Genre == 0 ? DonnerNomExportPhotoEleve(s.Syntaxe, s.Delimiteur)
                                       : DonnerNomExportPhotoProfesseur(s.Syntaxe, s.Delimiteur);
  // A name of four characters or fewer has nothing before ".jpg" and gives an empty stem, which
  // Essayer skips.
  return nom.size() > 4 ? nom.substr(0, nom.size() - 4) : std::string();
}

// With the delimiter ".", syntax 2 gives "prenom.nom" and the other values "nom.prenom". Syntax 0
// does not come here for pupils, as Executer returns before the second pass.
std::string JoindreNomsPhoto(const TSyntaxePhotos& s, const std::string& nom, const std::string& prenom) {
  return s.Syntaxe == 2 ? prenom + s.Delimiteur + nom : nom + s.Delimiteur + prenom;
}

// One run over the records of the kind: finds, converts and stores their photos.
class TAttributionPhotos {
 public:
  // The folder is listed once, here, so files added during the run are not seen. The progress
  // callbacks are held by reference and must outlive the object.
  TAttributionPhotos(const std::string& dossier, const TSyntaxePhotos& s, const TSuiviPhotos& suivi)
      : dossier_(dossier), s_(s), suivi_(suivi) {}

  // Tries the exact export name first, then a looser name for the records left without a photo.
  // The second pass first gathers all the names, since a homonym can only be known once every
  // record has been seen.
  TBilanPhotos Executer() {
    const bool eleves = s_.Genre == 0;
    // First pass: every record with the chosen syntax.
    Parcourir([&](uint32_t numero) {
      if (Essayer(numero, RacinePhotoCourante(s_))) bilan_.Attribuees.insert(numero);
    });
    // The national number has no looser form, so its run ends after one pass.
    if (eleves && s_.Syntaxe == 0) return bilan_;
    // Second pass: the name and the first word of the first name, homonyms left out.
    struct TEntree {
      uint32_t Numero;
      std::string Nom, Prenom;
    };
    std::map<std::string, std::vector<TEntree>> paires;
    // The last argument lets this walk go on after an interruption, so that the groups of homonyms
    // are complete; it only reads names and stores nothing.
    Parcourir(
        [&](uint32_t numero) {
          std::string nom, prenom;
          if (eleves) {
            nom = CouperNomPhotos(DonnerNomEleve(0), LONGUEUR_NOM_TABLE_PHOTOS);
            // Trimmed before the cut at the first space, as a leading space would give an empty
            // first word. "Marie Claire" gives "Marie", and a name without a space stays whole.
            // The teachers' first names are not cut at a space.
            prenom = TMethodesChaine::Rogner(EleveCourant().Prenom.Lire());
            prenom = CouperNomPhotos(prenom.substr(0, prenom.find(' ')), LONGUEUR_NOM_TABLE_PHOTOS);
          } else {
            nom = CouperNomPhotos(DonnerNomProfesseur(false, 0), LONGUEUR_NOM_TABLE_PHOTOS);
            prenom = CouperNomPhotos(DonnerNomProfesseur(false, 1), LONGUEUR_NOM_TABLE_PHOTOS);
          }
          // The zero byte keeps the two parts apart: without it "AB" + "C" and "A" + "BC" would
          // make the same key. Upper case makes homonyms of names that differ only in case, while
          // the entry keeps the names as written.
          const std::string cle = TMethodesChaine::EnMajuscules(nom) + '\0' + TMethodesChaine::EnMajuscules(prenom);
          paires[cle].push_back({numero, nom, prenom});
        },
        false);
    // The pairs are sorted by name, so this second map puts the work back in record order.
    std::map<uint32_t, std::string> table;  // record number -> stem, in record-number order
    for (const auto& [cle, entrees] : paires) {
      if (entrees.size() > 1) {
        // The whole group is left out, since the file name cannot tell which of them it shows.
        // Records of the group that the first pass already served are listed too.
        for (const TEntree& e : entrees) bilan_.Homonymes.insert(e.Numero);
        continue;
      }
      table[entrees[0].Numero] = JoindreNomsPhoto(s_, entrees[0].Nom, entrees[0].Prenom);
    }
    // Records served by the first pass are skipped, so a looser match cannot replace their photo.
    // Once interrupted, the loop runs on to its end without trying anything.
    for (const auto& [numero, racine] : table)
      if (!bilan_.Attribuees.count(numero) && !Interrompu()) Essayer(numero, racine, true);
    return bilan_;
  }

 private:
  // An unset callback means that the run cannot be interrupted.
  bool Interrompu() const { return suivi_.Interrompu && suivi_.Interrompu(); }

  // `action` on each record of the kind that a run handles (none once interrupted).
  void Parcourir(const std::function<void(uint32_t)>& action, bool arreterSiInterrompu = true) {
    // Answers true to end the walk, and false for a record handled or ignored. The number is read
    // from the table because the walk has just made that record current.
    const auto surCourant = [&](const TTableDomaine& table, bool ignore) {
      if (arreterSiInterrompu && Interrompu()) return true;
      if (!ignore) action(table.NumeroCourant());
      return false;
    };
    if (s_.Genre == 0)
      ParcourirEleves([&] { return surCourant(TableEleve(), EstEleveSansInformation()); });
    else
      ParcourirProfesseurs([&] { return surCourant(TableProfesseur(), EstProfesseurVide(ProfesseurCourant())); });
  }

  // Steps of one record: the file of the stem, its JPEG form, the store; true when stored.
  // In the second pass, a file the first pass already tried for the record (a single first name
  // gives the same stem twice) is not tried again, so it is counted once.
  bool Essayer(uint32_t numero, const std::string& racine, bool secondePasse = false) {
    // Without a stem there is no file to look for, and the progress does not move either.
    if (racine.empty()) return false;
    bool stockee = false;
    const std::string chemin = dossier_.Chercher(racine);
    // With a one-word first name both passes can look for "nom.prenom" and find the same file.
    // Skipping it the second time keeps a picture that is too large from being counted twice in
    // TropGrandes.
    const bool dejaEssaye = secondePasse && !chemin.empty() && essais_[numero] == chemin;
    if (!secondePasse) essais_[numero] = chemin;
    if (!chemin.empty() && !dejaEssaye) {
      // A file that cannot be read or converted is passed over without being counted.
      if (const auto jpeg = ConvertirPhotoEnJpeg(chemin)) {
        // The limit applies to the JPEG bytes, not to the file on disk, so a large BMP can pass
        // once converted. A size equal to the limit is refused.
        if (jpeg->size() >= TAILLE_PHOTO_REDUITE) {
          ++bilan_.TropGrandes;
        } else {
          stockee = s_.Genre == 0 ? EnregistrerPhotoEleve(numero, jpeg->data(), jpeg->size())
                                  : EnregistrerPhotoProfesseur(numero, jpeg->data(), jpeg->size());
          if (stockee) ++bilan_.Enregistrees;
        }
      }
    }
    // Counts an attempt, whether or not a file was found or stored, so a record tried in both
    // passes advances twice.
    if (suivi_.Avancer) suivi_.Avancer();
    return stockee;
  }

  TDossierPhotos dossier_;
  TSyntaxePhotos s_;
  const TSuiviPhotos& suivi_;
  TBilanPhotos bilan_;
  std::map<uint32_t, std::string> essais_;  // the file the first pass found for each record
};

// The rows are given parent before child, and the stacked controls take their places in row order.
// The event names must be keys of GestionnairesAttributionPhoto. The texts here are UTF-8, unlike
// the Windows-1252 defaults given to TexteCleVersEcran; AfficherTextes replaces the title and the
// launch button's caption.
const TDescriptionFiche DescriptionAttributionPhoto = {
    {"FicheAffichageAttributionPhoto", "TForm", "", Bornes(0, 0, 470, 370),
     {"EcnAttributionPhotoDesPhotos", "Attribution des photos"}, {}, clNone, 0,
     {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}, {"ShowHint", "True"}}},
    {"PanelBoutons", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"ButtonLancerAttribution", "TButton", "PanelBoutons", BoutonBarre(),
     {"EcnAttributionPhotosBtnAttribution", "Attribuer"}, {}, clNone, 0, {{"ModalResult", "mrOk"}},
     {{"OnClick", "LancerAttributionClick"}}},
    {"ButtonAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"EcnAttributionPhotoAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}},
    {"PanelPrincipal", "TPanel", "", Aligner(alClient), {}, {}, clWindow, 0, {{"BevelOuter", "bvNone"}}},
    // The explanation's paragraphs as tall as their wrapped text (a hidden one takes no room), then
    // the folder and the file names' syntax.
    {"LabelParag1", "TLabel", "PanelPrincipal", Empiler(8, 10).Taille(TPlacement::Reste, 0), {}, TPoliceFiche(0, fsBold),
     clNone, 0, {{"AutoSize", "False"}, {"WordWrap", "True"}}},
    {"LabelParag2", "TLabel", "PanelPrincipal", Empiler(4, 10).Taille(TPlacement::Reste, 0), {}, {}, clNone, 0,
     {{"AutoSize", "False"}, {"WordWrap", "True"}}},
    {"LabelParag3", "TLabel", "PanelPrincipal", Empiler(4, 10).Taille(TPlacement::Reste, 0), {}, {}, clNone, 0,
     {{"AutoSize", "False"}, {"WordWrap", "True"}}},
    {"GroupBox1", "TGroupBox", "PanelPrincipal", Empiler(8, 10).Taille(TPlacement::Reste, 56),
     {"EcnAttributionPhotoCheminRepertoire", "R\xC3\xA9pertoire des photos"}},
    // The folder in navy letters (the row's colour would be the label's background, hiding the text).
    {"LabelChemin", "TLabel", "GroupBox1", EmpilerLigne(10).Taille(TPlacement::Reste, 16).Centrer(), {},
     TPoliceFiche(0, fsBold), clNone, 0, {{"AutoSize", "False"}, {"FontColor", "clNavy"}}},
    {"ButtonSelectRep", "TButton", "GroupBox1", EmpilerLigne(10).Taille(80, 25).Centrer().EcartApres(10),
     {"EcnAttributionPhotoParcourir", "Parcourir"}, {}, clNone, 0, {}, {{"OnClick", "ButtonSelectRepClick"}}},
    // The group's controls stand under its title line.
    {"GroupBox2", "TGroupBox", "PanelPrincipal", Empiler(8, 10).Taille(TPlacement::Reste, 84),
     {"EcnAttributionPhotoSyntaxe", "Syntaxe des noms de fichiers"}},
    {"RBSyntaxeNumeroNational", "TRadioButton", "GroupBox2", Empiler(22, 10).Taille(0, 18),
     {"EcnAttributionPhotoNumeroNational", " Num\xC3\xA9ro national"}, {}, clNone, 0, {},
     {{"OnClick", "RBSyntaxeNomPrenomClick"}}},
    // The syntax of names: the choice, the delimiter between its two parts and the second part.
    {"LigneNomenclature", "TPanel", "GroupBox2", Empiler(8).Taille(TPlacement::Reste, 21), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"RBSyntaxeNomPrenom", "TRadioButton", "LigneNomenclature", EmpilerLigne(10).Taille(18, 18).Centrer(), {}, {}, clNone, 0,
     {}, {{"OnClick", "RBSyntaxeNomPrenomClick"}}},
    {"ComboBoxNomenclature", "TComboBox", "LigneNomenclature", EmpilerLigne(2).Taille(150, 21), {}, TPoliceFiche(0, fsBold),
     clNone, 0, {{"Style", "csDropDownList"}}, {{"OnChange", "ComboBoxNomenclatureChange"}}},
    {"PanelEditDelimiteur", "TLumPanel", "LigneNomenclature", EmpilerLigne(6).Taille(22, 21), {"", "."},
     TPoliceFiche(0, fsBold), clWindow, 0, {}, {{"OnMouseUp", "PanelEditDelimiteurMouseUp"}}},
    {"PanelNomenclature2", "TLumPanel", "LigneNomenclature", EmpilerLigne(6).Taille(150, 21), {}, {}, clNone, 0},
};

// Both radio buttons share RBSyntaxeNomPrenomClick, so five entries serve all the events of the
// description. The table is built at the first call and then reused by the constructor and the
// registration.
const TGestionnairesFiche& GestionnairesAttributionPhoto() {
  static const TGestionnairesFiche g = {
      {"ButtonSelectRepClick", &TFicheAffichageAttributionPhoto::ButtonSelectRepClick},
      {"ComboBoxNomenclatureChange", &TFicheAffichageAttributionPhoto::ComboBoxNomenclatureChange},
      {"PanelEditDelimiteurMouseUp", &TFicheAffichageAttributionPhoto::PanelEditDelimiteurMouseUp},
      {"RBSyntaxeNomPrenomClick", &TFicheAffichageAttributionPhoto::RBSyntaxeNomPrenomClick},
      {"LancerAttributionClick", &TFicheAffichageAttributionPhoto::LancerAttributionClick},
  };
  return g;
}

// These two texts fill both the drop-down list and the panel beside it, so the two parts of the
// syntax keep the same wording.
std::string TexteNomPhotos() { return TexteCleVersEcran("EcnAttributionPhotoNomenclatureNom", "NOM"); }
std::string TextePrenomsPhotos() { return TexteCleVersEcran("EcnAttributionPhotoNomenclaturePrenoms", "Pr\xE9noms"); }

}  // namespace

// Lists the folder's own regular files without entering its subfolders. A folder that cannot be
// opened gives an empty list rather than an exception.
TDossierPhotos::TDossierPhotos(const std::string& dossier) : dossier_(dossier) {
  std::error_code e;
  for (std::filesystem::directory_iterator it(dossier, e), fin; !e && it != fin; it.increment(e)) {
    if (!it->is_regular_file(e)) continue;
    const std::string nom = it->path().filename().string();
    // The key is the name in the base's encoding and in upper case, to compare with stems made
    // from the records; the value stays as on disk, to open the file. Of two names with the same
    // key, the first listed is kept.
    noms_.emplace(TMethodesChaine::EnMajuscules(TexteEcranVersBase(nom)), nom);
  }
}

// The stem "nom.prenom" finds "Nom.Prenom.JPG", as both become "NOM.PRENOM.JPG". The answer is the
// path with the file's real spelling, or an empty string when no extension matches.
std::string TDossierPhotos::Chercher(const std::string& racine) const {
  for (const char* extension : EXTENSIONS_PHOTO) {
    const auto it = noms_.find(TMethodesChaine::EnMajuscules(racine + extension));
    if (it != noms_.end()) return (std::filesystem::path(dossier_) / it->second).string();
  }
  return {};
}

// Gives the bytes to store, or nothing for a file that is unreadable, too large in pixels, damaged
// or of another extension. The dimensions are found from the content, but the decoder is chosen by
// the extension.
std::optional<std::vector<uint8_t>> ConvertirPhotoEnJpeg(const std::string& chemin) {
  std::vector<uint8_t> octets;
  int64_t largeur = 0, hauteur = 0;
  if (!LireFichierPhotoDossier(chemin, octets) || !LireDimensionsPhoto(octets, largeur, hauteur)) return std::nullopt;
  // Tested before decoding, so that a small file announcing a huge picture does not make the
  // decoder allocate it. Each side is at most 2^31, so the product is at most 2^62 and fits in 64
  // bits.
  if (largeur <= 0 || hauteur <= 0 || largeur * hauteur > PIXELS_MAX_PHOTO_IMPORTEE) return std::nullopt;
  const std::string extension = ExtensionPhoto(chemin);
  try {
    if (extension == ".jpg" || extension == ".jpeg") {
      // The decoding serves only as a check, and a single warning refuses the file. The original
      // bytes are returned, so a JPEG loses no quality by being encoded again.
      if (DecoderJpeg(octets.data(), octets.size()).Avertissements != 0) return std::nullopt;
      return octets;
    }
    std::unique_ptr<TBitmap> image;
    if (extension == ".gif") image = std::make_unique<TGIFImage>();
    else if (extension == ".bmp") image = std::make_unique<TBitmap>();
    else return std::nullopt;
    image->LoadFromBytes(octets);
    if (image->Empty()) return std::nullopt;
    // Drawn onto an opaque bitmap of its size, as a transparent GIF shows on a white page.
    TBitmap fond(image->Width(), image->Height());
    fond.Canvas().Draw(0, 0, *image);
    const std::vector<uint8_t> rgba = fond.GetRGBA();
    return EncoderJpeg(fond.Width(), fond.Height(), rgba.data());
  } catch (const EInvalidGraphic&) {
  } catch (const EImageJpeg&) {
  }
  return std::nullopt;
}

// These are the characters Windows forbids in file names, and the delimiter becomes part of one.
// An empty delimiter is accepted and joins the two parts directly.
bool EstDelimiteurPhotoAccepte(const std::string& delimiteur) {
  return delimiteur.find_first_of("\\/:*?\"<>|") == std::string::npos;
}

TBilanPhotos AttribuerPhotos(const std::string& dossier, const TSyntaxePhotos& syntaxe, const TSuiviPhotos& suivi) {
  if (dossier.empty() || !std::filesystem::is_directory(dossier)) return {};
  return TAttributionPhotos(dossier, syntaxe, suivi).Executer();
}

// Walks the records once and writes each stored photo under its export name. Unlike an
// attribution, the progress advances only for a photo written.
TBilanPhotos ExporterPhotos(const std::string& dossier, const TSyntaxePhotos& s, const TSuiviPhotos& suivi) {
  TBilanPhotos bilan;
  if (dossier.empty()) return bilan;
  const auto exporter = [&](const TTableDomaine& table, bool ignore) {
    // Tested before the record is looked at, so that ignored records also give a chance to stop.
    if (suivi.Interrompu && suivi.Interrompu()) return true;
    if (ignore) return false;
    try {
      std::string photo;
      const uint32_t numero = table.NumeroCourant();
      const bool lue = s.Genre == 0 ? LirePhotoEleve(numero, photo) : LirePhotoProfesseur(numero, photo);
      const std::string nom = s.Genre == 0 ? DonnerNomExportPhotoEleve(s.Syntaxe, s.Delimiteur)
                                           : DonnerNomExportPhotoProfesseur(s.Syntaxe, s.Delimiteur);
      // The write comes last in the condition, so it happens only with a photo that was read, is
      // not empty and has a name to go under.
      if (lue && !photo.empty() && !nom.empty() &&
          EcrirePhotoExportee(dossier, nom, reinterpret_cast<const uint8_t*>(photo.data()), photo.size())) {
        ++bilan.Enregistrees;
        if (suivi.Avancer) suivi.Avancer();
      }
    } catch (const EImageJpeg&) {
      // A stored file that is no picture: that record only.
    }
    return false;
  };
  if (s.Genre == 0)
    ParcourirEleves([&] { return exporter(TableEleve(), EstEleveSansInformation() || EstEleveCourantSansPhoto()); });
  else
    ParcourirProfesseurs([&] {
      return exporter(TableProfesseur(), EstProfesseurVide(ProfesseurCourant()) || EstProfesseurCourantSansPhoto());
    });
  return bilan;
}

std::string MessageBilanAttribution(const TBilanPhotos& b) {
  // The literals are split after \xE9 because the next letter, "e", is also a hexadecimal digit
  // and would be taken into the escape. The accent is part of the lookup key as well, so a key
  // must not be retyped without it.
  std::string m = b.Enregistrees == 0   ? TexteCleVersEcran("EcnAttributionPhotoAucunePhotoAttribu\xE9" "e", "Aucune photo attribu\xE9" "e")
                  : b.Enregistrees == 1 ? TexteCleVersEcran("EcnAttributionPhotoUnePhotoAttribu\xE9" "e", "Une photo attribu\xE9" "e")
                                        : std::to_string(b.Enregistrees) + " " +
                                              TexteCleVersEcran("EcnAttributionPhotoPhotosAttribu\xE9" "es", "photos attribu\xE9" "es");
  m += "\r\n";
  // The limit applied, in thousands of bytes.
  const std::string limite = " " + std::to_string(TAILLE_PHOTO_REDUITE / 1000) + " " + TexteCleVersEcran("EcnAttributionPhotoKo", "Ko");
  if (b.TropGrandes == 1)
    m += TexteCleVersEcran("EcnAttributionPhotoUnePhotoNonAttribu\xE9TropGrande",
               "Une photo non attribu\xE9" "e car sa taille d\xE9passe") + limite;
  else if (b.TropGrandes > 1)
    m += std::to_string(b.TropGrandes) + " " +
         TexteCleVersEcran("EcnAttributionPhotoPhotosNonAttribu\xE9" "esTropGrande", "photos non attribu\xE9" "es car leur taille d\xE9passe") +
         limite;
  return m;
}

// Only Enregistrees is looked at, as ExporterPhotos fills no other count.
std::string MessageBilanExport(const TBilanPhotos& b) {
  if (b.Enregistrees == 0) return TexteCleVersEcran("EcnAttributionPhotoAucunePhotoExportee", "Aucune photo export\xE9" "e");
  if (b.Enregistrees == 1) return TexteCleVersEcran("EcnAttributionPhotoUnePhotoExportee", "Une photo export\xE9" "e");
  return std::to_string(b.Enregistrees) + " " + TexteCleVersEcran("EcnAttributionPhotoPhotosExportees", "photos export\xE9" "es");
}

// ---------------------------------------------------------------- the window

TFicheAffichageAttributionPhoto::TFicheAffichageAttributionPhoto(TComponent* AOwner, uint8_t genre, bool exporter)
    : TForm(AOwner), FExport(exporter), FGenre(genre), FRepertoireExport(DossierPhotosCourant()) {
  // Must come first: the lookups below find by name the controls that this call creates.
  ConstruireFiche(*this, DescriptionAttributionPhoto, GestionnairesAttributionPhoto());
  LabelParag1 = &ControleFiche<TLabel>(*this, "LabelParag1");
  LabelParag2 = &ControleFiche<TLabel>(*this, "LabelParag2");
  LabelParag3 = &ControleFiche<TLabel>(*this, "LabelParag3");
  LabelChemin = &ControleFiche<TLabel>(*this, "LabelChemin");
  RBSyntaxeNumeroNational = &ControleFiche<TRadioButton>(*this, "RBSyntaxeNumeroNational");
  RBSyntaxeNomPrenom = &ControleFiche<TRadioButton>(*this, "RBSyntaxeNomPrenom");
  ComboBoxNomenclature = &ControleFiche<TComboBox>(*this, "ComboBoxNomenclature");
  PanelEditDelimiteur = &ControleFiche<TLumPanel>(*this, "PanelEditDelimiteur");
  PanelNomenclature2 = &ControleFiche<TLumPanel>(*this, "PanelNomenclature2");
  ButtonSelectRep = &ControleFiche<TButton>(*this, "ButtonSelectRep");
  ButtonAnnuler = &ControleFiche<TButton>(*this, "ButtonAnnuler");
  ButtonLancerAttribution = &ControleFiche<TButton>(*this, "ButtonLancerAttribution");
  // The order of the two items is a code read elsewhere: index 0 puts the name first, index 1 the
  // first name. Syntaxe and ComboBoxNomenclatureChange both depend on it.
  ComboBoxNomenclature->Items().Add(TexteNomPhotos());
  ComboBoxNomenclature->Items().Add(TextePrenomsPhotos());
  ComboBoxNomenclature->SetItemIndex(0);
  PanelNomenclature2->SetCaption(TextePrenomsPhotos());
  RBSyntaxeNomPrenom->SetChecked(true);
  // Called directly so that the three syntax controls get their enabled state whether or not
  // setting the button raises its click event.
  RBSyntaxeNomPrenomClick(RBSyntaxeNomPrenom);
  AfficherTextes();
  // The paragraphs' texts (and which of them show) are known now.
  ReplacerControles(*this);
}

// Sets the texts for the four cases, export or attribution, of pupils or teachers. An export hides
// the second and third paragraphs, so the controls have to be placed again afterwards, as the
// constructor does.
void TFicheAffichageAttributionPhoto::AfficherTextes() {
  const bool eleves = FGenre == 0;
  const std::string limite = " " + std::to_string(TAILLE_PHOTO_REDUITE / 1000) + " " + TexteCleVersEcran("EcnAttributionPhotoKo", "Ko");
  if (FExport) {
    SetCaption(eleves ? TexteCleVersEcran("EcnAttributionPhotoExportPhotosEleve", "Export des photos des \xE9l\xE8ves")
                      : TexteCleVersEcran("EcnAttributionPhotoExportPhotosProf", "Export des photos des professeurs"));
    LabelParag1->SetCaption(
        TexteCleVersEcran("EcnAttributionPhotosExportParag1", "Les photos enregistr\xE9" "es sont copi\xE9" "es dans le r\xE9pertoire choisi,") +
        "\r\n" +
        (eleves ? TexteCleVersEcran("EcnAttributionPhotosExportParag1Bis", "sous le nom de chaque \xE9l\xE8ve selon la syntaxe.")
                : TexteCleVersEcran("EcnAttributionPhotosExportProfParag1Bis", "sous le nom de chaque professeur selon la syntaxe.")));
    LabelParag2->SetVisible(false);
    LabelParag3->SetVisible(false);
    ControleFiche<TGroupBox>(*this, "GroupBox1")
        .SetCaption(TexteCleVersEcran("EcnAttributionPhotoCheminRepertoireExport", "R\xE9pertoire de destination"));
    ButtonLancerAttribution->SetCaption(TexteCleVersEcran("EcnAttributionPhotosBtnExport", "Exporter"));
    LabelChemin->SetCaption(FRepertoireExport);
  } else {
    SetCaption(eleves ? TexteCleVersEcran("EcnAttributionPhotoDesPhotosEleve", "Attribution des photos des \xE9l\xE8ves")
                      : TexteCleVersEcran("EcnAttributionPhotoDesPhotosProf", "Attribution des photos des professeurs"));
    LabelParag1->SetCaption(
        eleves ? TexteCleVersEcran("EcnAttributionPhotosParag1", "Chaque photo du r\xE9pertoire est attribu\xE9" "e") + " " +
                     TexteCleVersEcran("EcnAttributionPhotosParag1Bis", "\xE0 l'\xE9l\xE8ve dont le nom de fichier porte le nom.")
               : TexteCleVersEcran("EcnAttributionPhotosProfParag1", "Chaque photo du r\xE9pertoire est attribu\xE9" "e") + " " +
                     TexteCleVersEcran("EcnAttributionPhotosProfParag1Bis", "au professeur dont le nom de fichier porte le nom."));
    LabelParag2->SetCaption(TexteCleVersEcran("EcnAttributionPhotosParag2",
                                        "Les fichiers .jpg, .jpeg, .gif et .bmp sont lus ; les autres sont ignor\xE9s."));
    LabelParag3->SetCaption(TexteCleVersEcran("EcnAttributionPhotosParag3", "Une photo doit peser moins de") + limite + " " +
                            TexteCleVersEcran("EcnAttributionPhotosParag3Bis", "une fois convertie en JPEG."));
    ButtonLancerAttribution->SetCaption(TexteCleVersEcran("EcnAttributionPhotosBtnAttribution", "Attribuer"));
    LabelChemin->SetCaption(DossierPhotosCourant());
  }
  // Teachers have no syntax by national number, so that choice is cleared and disabled.
  if (!eleves) {
    RBSyntaxeNumeroNational->SetChecked(false);
    RBSyntaxeNumeroNational->SetEnabled(false);
  }
}

TSyntaxePhotos TFicheAffichageAttributionPhoto::Syntaxe() const {
  TSyntaxePhotos s;
  s.Genre = FGenre;
  // The kind is tested again here, so 0 never comes out for teachers. Otherwise the list decides:
  // index 1 gives 2 (first name first), and anything else, even no selection, gives 1.
  s.Syntaxe = RBSyntaxeNumeroNational->Checked() && FGenre == 0 ? 0 : ComboBoxNomenclature->ItemIndex() == 1 ? 2 : 1;
  s.Delimiteur = PanelEditDelimiteur->Caption();
  return s;
}

void TFicheAffichageAttributionPhoto::ButtonSelectRepClick(TComponent*) {
  TChoixRepertoireDialog dialogue(this);
  dialogue.InitialDir = FExport ? std::string() : DossierPhotosCourant();
  // Cancelling, or an empty answer, leaves the former folder in place.
  if (!dialogue.Execute() || dialogue.FullPath().empty()) return;
  if (FExport) {
    // The destination stays in this window. The attribution's folder, below, is written to the
    // shared setting, from which the next window starts.
    FRepertoireExport = dialogue.FullPath();
    LabelChemin->SetCaption(FRepertoireExport);
  } else {
    // The path is kept to its first 255 bytes, and the label then shows the value as kept.
    DossierPhotosCourant() = dialogue.FullPath().substr(0, 255);
    LabelChemin->SetCaption(DossierPhotosCourant());
  }
}

void TFicheAffichageAttributionPhoto::ComboBoxNomenclatureChange(TComponent*) {
  // The panel shows the part that the list does not: choosing the first name there puts the name
  // here, and the reverse.
  PanelNomenclature2->SetCaption(ComboBoxNomenclature->ItemIndex() == 1 ? TexteNomPhotos() : TextePrenomsPhotos());
}

void TFicheAffichageAttributionPhoto::RBSyntaxeNomPrenomClick(TComponent*) {
  // The state is read from the one button, not from the sender, since both radio buttons call
  // this.
  const bool nom = RBSyntaxeNomPrenom->Checked();
  ComboBoxNomenclature->SetEnabled(nom);
  PanelEditDelimiteur->SetEnabled(nom);
  PanelNomenclature2->SetEnabled(nom);
}

// A refused text shows the forbidden characters and leaves the former delimiter in the panel,
// which is where Syntaxe reads it.
bool TFicheAffichageAttributionPhoto::ChangerDelimiteur(const std::string& texte) {
  if (!EstDelimiteurPhotoAccepte(texte)) {
    AfficherMessage(true,
                    TraduireCleOuDefaut("EcnAttributionPhotoTexteCarateresInterdits", "Les caract\xE8res suivants sont interdits :") +
                        "\r" + TraduireCleOuDefaut("EcnAttributionPhotoCaracteresInterdits", "\\ / : * ? \" < > |"),
                    "", 0, mdbOk, nullptr, 0, 0, 0, true);
    return false;
  }
  PanelEditDelimiteur->SetCaption(texte);
  return true;
}

void TFicheAffichageAttributionPhoto::PanelEditDelimiteurMouseUp(TComponent*, TMouseButton, TShiftState, int32_t,
                                                                 int32_t) {
  TypeToucheDeValidation touche{};
  std::string texte = PanelEditDelimiteur->Caption();
  // The entry works on a copy of the caption, so an abandoned entry changes nothing.
  if (SaisirTexteDansRect(PanelEditDelimiteur, TypeDonneeTexte, PanelEditDelimiteur->ClientRect(), 1, true, false, false,
                          ValiderParRetour, touche, texte))
    ChangerDelimiteur(texte);
}

TBilanPhotos TFicheAffichageAttributionPhoto::Lancer() {
  // The syntax and the folder are copied before the run, so events handled during it cannot change
  // them midway.
  const TSyntaxePhotos syntaxe = Syntaxe();
  const std::string dossier = FExport ? FRepertoireExport : DossierPhotosCourant();
  // The group's caption standing for a folder never chosen.
  if (!FExport && dossier == TexteCleVersEcran("EcnAttributionPhotoCheminRepertoire", "R\xE9pertoire des photos")) {
    AfficherMessage(true, TraduireCleOuDefaut("EcnAttributionPhotoCheminNExistePas", "Ce r\xE9pertoire n'existe pas."), "", 0,
                    mdbOk, nullptr, 0, 0, 0, true);
    return {};
  }
  if (dossier.empty()) {
    AfficherMessage(true, TraduireCleOuDefaut("EcnAttributionPhotoCheminNonDefini", "Aucun r\xE9pertoire n'est choisi."), "", 0,
                    mdbOk, nullptr, 0, 0, 0, true);
    return {};
  }
  if (!FExport && !std::filesystem::is_directory(dossier)) return {};
  TBilanPhotos bilan;
  ExecuterAvecPatienceImpression(
      " " + (FExport ? TexteCleVersEcran("EcnAttributionPhotoExportEnCours", "Export en cours")
                     : TexteCleVersEcran("EcnAttributionPhotoAttributionEnCours", "Attribution en cours")),
      [&] {
        TPatienterImp* patience = PatienterImpCourant();
        uint32_t pas = 0;
        if (patience != nullptr) {
          patience->Jauge->SetDepart(0);
          patience->Jauge->SetArrive(DonnerNombreEleves());
          patience->Jauge->SetCouleurGauche(clBlue);
        }
        // Without a wait window the run goes on with no gauge and cannot be interrupted.
        const TSuiviPhotos suivi{[patience] { return patience != nullptr && patience->EstInterrompu(); },
                                 [&] {
                                   if (patience == nullptr) return;
                                   patience->Jauge->SetProgress(++pas);
                                   // The run holds the main thread, so pending events are let
                                   // through at each step; otherwise a click to interrupt would
                                   // not be seen before the end.
                                   Application().ProcessMessages();
                                 }};
        bilan = FExport ? ExporterPhotos(dossier, syntaxe, suivi) : AttribuerPhotos(dossier, syntaxe, suivi);
      },
      true, true);
  // Also shown after an interruption, with what was done up to then.
  AfficherMessage(true, FExport ? MessageBilanExport(bilan) : MessageBilanAttribution(bilan), "", 0, mdbOk, nullptr, 0, 0,
                  0, true);
  return bilan;
}

void TFicheAffichageAttributionPhoto::LancerAttributionClick(TComponent*) {
  Lancer();
  // The open identity screens show the photos as they now are, whatever the outcome.
  if (!FExport) {
    // Each hook may be unset, hence the tests. An export changes no stored photo, so it refreshes
    // nothing.
    if (const auto& eleve = CrochetsEcrans().ActualiserFicheInfosEleveIdentite) eleve();
    if (const auto& professeur = CrochetsEcrans().AfficherIdentiteProfesseur) professeur();
  }
}

void AfficherAttributionPhotos(uint8_t genre, bool exporter) {
  // The form of the run before is deleted only if it was still waiting for release. The new one is
  // not deleted on closing but registered for a later release, along with the global pointer to
  // it.
  if (RetirerFicheALiberer(FicheAffichageAttributionPhoto)) delete FicheAffichageAttributionPhoto;
  FicheAffichageAttributionPhoto = new TFicheAffichageAttributionPhoto(&Application(), genre, exporter);
  FicheAffichageAttributionPhoto->ShowModal();
  AjouterFicheALiberer(FicheAffichageAttributionPhoto, FicheAffichageAttributionPhoto);
}

// Registers the same description and handlers that the constructor builds from, so the two cannot
// differ.
void EnregistrerFicheAttributionPhoto() { EnregistrerDescriptionFiche("FicheAffichageAttributionPhoto", DescriptionAttributionPhoto, GestionnairesAttributionPhoto()); }

}  // namespace korvale
