/*
 * Keeps the list of printers, the chosen one with its mode, and one PDF print job at a time. The
 * list is built on first request and rang_ indexes it; -1 means no choice yet, which VerifierChoix
 * resolves to the default. Every choice goes through Choisir, which loads the description and the
 * mode that the page geometry comes from. DebuterDocument opens the PDF on that geometry, the
 * caller draws on its canvas, and TerminerDocument closes it and hands the bytes to the printer.
 * While imprime_ is set, changes to the list, choice or mode are refused.
 */
#include "toolkit/print/LumPrinter.h"

#include "toolkit/print/FormatsPapier.h"

#include <algorithm>

namespace korvale {

// The literals are cut after a hexadecimal escape because an e or d that follows would otherwise
// be read as one more digit of it.
const char* const kMsgImprimanteIncorrecte = "Imprimante s\xE9" "lectionn\xE9" "e incorrecte";
const char* const kMsgPasEnImpression = "L'imprimante n'imprime pas pour l'instant";
const char* const kMsgImpressionEnCours = "Impression en cours";
const char* const kMsgOperationNonSupportee =
    "Op\xE9" "ration non support\xE9" "e par l'imprimante s\xE9" "lectionn\xE9" "e";
const char* const kMsgAucuneImprimante = "Aucune imprimante par d\xE9" "faut s\xE9" "lectionn\xE9" "e";

namespace {

constexpr uint32_t kTousChamps = kChampOrientation | kChampFormatPapier | kChampLongueurPapier |
                                 kChampLargeurPapier | kChampCopies | kChampQualite | kChampTriees;

// The mode holds the name cut to kLongueurMaxNomPeripherique, so a name compared with the mode's
// must be cut the same way.
std::string NomMode(const std::string& nom) {
  return nom.size() > kLongueurMaxNomPeripherique ? nom.substr(0, kLongueurMaxNomPeripherique) : nom;
}

double DixiemesMmVersPoints(int32_t dixiemes) { return dixiemes / 254.0 * 72.0; }

}  // namespace

TLumPrinter::TLumPrinter(bool avecCups, TServeurCups serveur)
    : avecCups_(avecCups), serveur_(std::move(serveur)) {}

TLumPrinter::~TLumPrinter() {
  if (imprime_) {
    try {
      TerminerDocument();
    } catch (...) {
      // A destructor cannot report; the job state is reset by TerminerDocument.
    }
  }
}

void TLumPrinter::VerifierImpression(bool attendu) const {
  if (attendu && !imprime_) throw ELumPrinter(kMsgPasEnImpression);
  if (!attendu && imprime_) throw ELumPrinter(kMsgImpressionEnCours);
}

void TLumPrinter::AjouterImprimante(std::shared_ptr<TImprimante> imprimante) {
  VerifierImpression(false);
  if (!imprimante) return;
  ajoutees_.push_back(std::move(imprimante));
  LibererImprimantes();
}

void TLumPrinter::ConstruireListe() {
  if (listeConstruite_) return;
  peripheriques_.clear();
  noms_.clear();
  message_.clear();
  parDefaut_.clear();
  if (avecCups_) {
    TListeImprimantesCups cups = ListerImprimantesCups(serveur_);
    message_ = cups.message;
    parDefaut_ = cups.parDefaut;
    for (auto& i : cups.imprimantes) {
      std::shared_ptr<TImprimante> imprimante(std::move(i));
      peripheriques_.push_back(
          {imprimante->DonnerPilote(), imprimante->DonnerNom(), imprimante->DonnerPort(), imprimante});
    }
  }
  for (const auto& imprimante : ajoutees_)
    peripheriques_.push_back(
        {imprimante->DonnerPilote(), imprimante->DonnerNom(), imprimante->DonnerPort(), imprimante});
  for (const auto& p : peripheriques_) noms_.push_back(p.peripherique);
  listeConstruite_ = true;
}

const std::vector<std::string>& TLumPrinter::DonnerImprimantes() {
  ConstruireListe();
  return noms_;
}

const std::vector<TLumPrinterDevice>& TLumPrinter::DonnerPeripheriques() {
  ConstruireListe();
  return peripheriques_;
}

const std::string& TLumPrinter::DonnerMessageImprimantes() {
  ConstruireListe();
  return message_;
}

void TLumPrinter::LibererImprimantes() {
  VerifierImpression(false);
  listeConstruite_ = false;
  peripheriques_.clear();
  noms_.clear();
  rang_ = -1;
}

void TLumPrinter::Choisir(int32_t rang, const std::optional<TModeImprimante>& mode) {
  VerifierImpression(false);
  ConstruireListe();
  if (rang < 0 || rang >= static_cast<int32_t>(peripheriques_.size()))
    throw ELumPrinter(kMsgImprimanteIncorrecte);
  TDescriptionImprimante description;
  std::string erreur;
  if (!peripheriques_[rang].imprimante->LireDescription(description, erreur))
    throw ELumPrinter(kMsgImprimanteIncorrecte, erreur);
  // Nothing is stored until the rank is valid and the description has been read, so a failed
  // choice leaves the former printer and mode as they were.
  rang_ = rang;
  description_ = std::move(description);
  const std::string nom = NomMode(peripheriques_[rang].peripherique);
  if (mode) {
    mode_ = *mode;
  } else {
    mode_ = {};
    mode_.formatPapier = description_.papierParDefaut;
    // PapierDuMode searches description_ for mode_.formatPapier, so both must be set by now; a
    // default paper outside the list leaves the sizes at their initial values.
    if (const TPapier* p = PapierDuMode()) {
      mode_.largeurPapier = static_cast<int16_t>(p->largeur);
      mode_.longueurPapier = static_cast<int16_t>(p->longueur);
    }
    mode_.qualite = static_cast<int16_t>(description_.resolutionParDefaut);
  }
  // The name and the field flags override those of a mode passed in; the rest of it is taken as
  // given.
  mode_.nomPeripherique = nom;
  mode_.champs = kTousChamps;
}

void TLumPrinter::VerifierChoix() {
  if (rang_ < 0) DefinirImprimanteParDefaut();
}

void TLumPrinter::DefinirImprimanteParDefaut() {
  VerifierImpression(false);
  ConstruireListe();
  int32_t rang = -1;
  // Only a CUPS queue can match the server's default; an added printer of the same name is passed
  // over. With no default name the loop does not run and the first printer is taken.
  for (size_t i = 0; i < peripheriques_.size() && !parDefaut_.empty(); ++i)
    if (peripheriques_[i].pilote == "CUPS" && peripheriques_[i].peripherique == parDefaut_)
      rang = static_cast<int32_t>(i);
  if (rang < 0 && !peripheriques_.empty()) rang = 0;
  if (rang < 0) throw ELumPrinter(kMsgAucuneImprimante, message_);
  Choisir(rang, std::nullopt);
}

int32_t TLumPrinter::DonnerRangImprimante() {
  VerifierChoix();
  return rang_;
}

void TLumPrinter::DefinirRangImprimante(int32_t rang) { Choisir(rang, std::nullopt); }

void TLumPrinter::DefinirImprimante(const std::string& peripherique,
                                    const std::optional<TModeImprimante>& mode) {
  VerifierImpression(false);
  ConstruireListe();
  for (size_t i = 0; i < peripheriques_.size(); ++i)
    if (peripheriques_[i].peripherique == peripherique) return Choisir(static_cast<int32_t>(i), mode);
  throw ELumPrinter(kMsgImprimanteIncorrecte, "Imprimante inconnue : " + peripherique);
}

const TLumPrinterDevice& TLumPrinter::DonnerPeripherique() {
  VerifierChoix();
  return peripheriques_[rang_];
}

TModeImprimante TLumPrinter::DonnerMode() {
  VerifierChoix();
  return mode_;
}

void TLumPrinter::DefinirMode(const TModeImprimante& mode) {
  VerifierImpression(false);
  VerifierChoix();
  std::string nom = mode_.nomPeripherique;
  // champs comes from the new mode, unlike in Choisir: without kChampOrientation,
  // DonnerOrientation and DefinirOrientation raise afterwards.
  mode_ = mode;
  mode_.nomPeripherique = nom;
}

bool TLumPrinter::RestaurerMode(const TModeImprimante& sauve) {
  VerifierImpression(false);
  if (sauve.nomPeripherique.empty()) return false;
  VerifierChoix();
  if (NomMode(sauve.nomPeripherique) != mode_.nomPeripherique) return false;
  mode_ = sauve;
  return true;
}

uint8_t TLumPrinter::DonnerCapacitesMode() {
  VerifierChoix();
  uint8_t c = 0;
  if (mode_.champs & kChampOrientation) c |= kCapaciteOrientation;
  if (mode_.champs & kChampCopies) c |= kCapaciteCopies;
  if (mode_.champs & kChampTriees) c |= kCapaciteTriees;
  return c;
}

uint8_t TLumPrinter::DonnerOrientation() {
  VerifierChoix();
  if (!(mode_.champs & kChampOrientation)) throw ELumPrinter(kMsgOperationNonSupportee);
  return mode_.orientation == kOrientationPortrait ? 0 : 1;
}

void TLumPrinter::DefinirOrientation(uint8_t orientation) {
  VerifierImpression(false);
  VerifierChoix();
  if (!(mode_.champs & kChampOrientation)) throw ELumPrinter(kMsgOperationNonSupportee);
  mode_.orientation = orientation == 0 ? kOrientationPortrait : kOrientationPaysage;
}

const std::vector<TPapier>& TLumPrinter::DonnerPapiers() {
  VerifierChoix();
  return description_.papiers;
}

// Points into description_.papiers, so the result is good only until the next choice of printer;
// null when the printer does not list the mode's paper.
const TPapier* TLumPrinter::PapierDuMode() const {
  for (const TPapier& p : description_.papiers)
    if (p.code == mode_.formatPapier) return &p;
  return nullptr;
}

// Takes the sheet from the first source that knows it: the printer's own paper,
// DonnerFormatPapier, the sizes in the mode, then A4. Only the first sets margins. The sizes are
// not turned for landscape here; CalculerCapacites does that.
TCapacitesPeripherique TLumPrinter::DonnerCapacites() {
  VerifierChoix();
  int32_t largeur = 0, longueur = 0;
  TMargesPapier marges;
  if (const TPapier* p = PapierDuMode()) {
    largeur = p->largeur;
    longueur = p->longueur;
    marges = p->marges;
  } else if (auto f = DonnerFormatPapier(mode_.formatPapier)) {
    largeur = f->largeur;
    longueur = f->longueur;
  } else if (mode_.largeurPapier > 0 && mode_.longueurPapier > 0) {
    largeur = mode_.largeurPapier;
    longueur = mode_.longueurPapier;
  } else {
    auto a4 = DonnerFormatPapier(kPapierA4);
    largeur = a4->largeur;
    longueur = a4->longueur;
  }
  // A quality of 0 or less gives no resolution, so the printer's default serves; 50 is raised to
  // 72 and 9600 lowered to 4800.
  int32_t resolution = mode_.qualite > 0 ? std::clamp<int32_t>(mode_.qualite, 72, 4800)
                                         : description_.resolutionParDefaut;
  return CalculerCapacites(largeur, longueur, marges, resolution, mode_.orientation);
}

void TLumPrinter::DebuterDocument() {
  VerifierImpression(false);
  VerifierChoix();
  TCapacitesPeripherique c = DonnerCapacites();
  // Whole pixels lose a little: an A4 width of 2100 tenths of a millimetre at 600 dpi is 4961
  // pixels, or 595.32 points instead of 595.28.
  double largeurPts = c.largeurPhysique * 72.0 / c.resolutionX;
  double hauteurPts = c.hauteurPhysique * 72.0 / c.resolutionY;
  // The sheet's exact size when it is a known paper, so readers name it (A4).
  if (const TPapier* p = PapierDuMode()) {
    bool paysage = mode_.orientation == kOrientationPaysage;
    largeurPts = DixiemesMmVersPoints(paysage ? p->longueur : p->largeur);
    hauteurPts = DixiemesMmVersPoints(paysage ? p->largeur : p->longueur);
  }
  pdf_.titre = titre_;
  pdf_.Commencer(largeurPts, hauteurPts, c.resolutionX, c.resolutionY);
  cairo_t* cr = pdf_.DonnerContexte();
  // The origin moves first, so the clip rectangle is in printable coordinates. Both are set once
  // per job; NouvellePage does not set them again.
  cairo_translate(cr, c.decalageX, c.decalageY);
  cairo_rectangle(cr, 0, 0, c.largeurImprimable, c.hauteurImprimable);
  cairo_clip(cr);
  // Set only after the PDF has been opened, so an exception above leaves no job open.
  imprime_ = true;
  abandonne_ = false;
  numeroPage_ = 1;
}

TCanvas& TLumPrinter::DonnerCanevas() {
  VerifierImpression(true);
  return pdf_.DonnerCanevas();
}

void TLumPrinter::NouvellePage() {
  VerifierImpression(true);
  pdf_.NouvellePage();
  ++numeroPage_;
}

void TLumPrinter::FinirTravail() {
  imprime_ = false;
  numeroPage_ = 0;
}

void TLumPrinter::TerminerDocument() {
  VerifierImpression(true);
  if (abandonne_) {
    pdf_.Abandonner();
    FinirTravail();
    return;
  }
  std::string octets;
  bool produit = pdf_.Terminer(octets);
  // Closes the job before either failure below can raise, so a new job can be started after an
  // error.
  FinirTravail();
  if (!produit) throw ELumPrinter(pdf_.DonnerErreur());
  std::string erreur;
  int32_t id = 0;
  TLumPrinterDevice& p = peripheriques_[rang_];
  if (!p.imprimante->Envoyer(octets, titre_, mode_, PapierDuMode(), id, erreur))
    throw ELumPrinter(erreur);
  dernierTravail_ = id;
}

void TLumPrinter::Abandonner() {
  VerifierImpression(true);
  abandonne_ = true;
  pdf_.Abandonner();
  FinirTravail();
}

// The identifier goes to the printer chosen now, so the one that took the job must still be
// selected.
void TLumPrinter::AnnulerTravail(int32_t idTravail) {
  VerifierChoix();
  std::string erreur;
  if (!peripheriques_[rang_].imprimante->Annuler(idTravail, erreur)) throw ELumPrinter(erreur);
}

void ImprimerBitmap(cairo_t* cr, double x, double y, double largeur, double hauteur,
                    cairo_surface_t* image) {
  if (!cr || !image || largeur <= 0 || hauteur <= 0) return;
  cairo_rectangle_t etendue{};
  double l = 0, h = 0;
  if (cairo_surface_get_type(image) == CAIRO_SURFACE_TYPE_IMAGE) {
    l = cairo_image_surface_get_width(image);
    h = cairo_image_surface_get_height(image);
  } else if (cairo_surface_get_type(image) == CAIRO_SURFACE_TYPE_RECORDING &&
             cairo_recording_surface_get_extents(image, &etendue)) {
    l = etendue.width;
    h = etendue.height;
  }
  if (l <= 0 || h <= 0) return;
  cairo_save(cr);
  // EXTEND_PAD repeats the edge pixels without limit, so this clip is what keeps the paint inside
  // the rectangle; the padding stops the stretched edges from blending with transparency.
  cairo_rectangle(cr, x, y, largeur, hauteur);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  // An image 200 pixels wide in a width of 1000 is scaled by 5. The source is set after this
  // because cairo fixes its matrix at that moment.
  cairo_scale(cr, largeur / l, hauteur / h);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_restore(cr);
}

namespace {
std::unique_ptr<TLumPrinter> gImprimante;
}

TLumPrinter* LumPrinter() { return gImprimante.get(); }

// A second call changes nothing, even with another avecCups, until FinaliserModuleImpression has
// run.
void InitialiserModuleImpression(bool avecCups) {
  if (!gImprimante) gImprimante = std::make_unique<TLumPrinter>(avecCups);
}

// Destroying the printer ends an open job, and pointers obtained from LumPrinter() must not be
// used afterwards.
void FinaliserModuleImpression() { gImprimante.reset(); }

}  // namespace korvale
