/*
 * Holds the defaults of the print options, turns them into pixels and exchanges them with stored
 * properties. Each exchange method names its keys once and serves both directions; LireProprietes
 * and EcrireProprietes only choose the mode, so a key cannot differ between reading and writing.
 * Pixel sizes are computed on request from the current converter, so the same options follow the
 * resolution of the target in use. Printer options also ask the printer for its unprintable
 * margins.
 */
#include "printing/OptionsImpression.h"

#include "foundation/system/MethodesChaine.h"
#include "foundation/system/Proprietes.h"
#include "toolkit/print/LumPrinter.h"

#include <cmath>

namespace korvale {

namespace {

// The lines as one text with CR LF between them, and back.
std::string JoindreLignesPied(const std::vector<std::string>& lignes) {
  std::string texte;
  // The separator goes before every line but the first, so the text has no trailing break: "A" and
  // "B" give "A\r\nB".
  for (size_t i = 0; i < lignes.size(); ++i) texte += (i ? "\r\n" : "") + lignes[i];
  return texte;
}

// Splits on LF and drops one CR before it, so both line endings are accepted. An empty text gives
// no line at all, while a final break gives a last empty line: "A\r\n" becomes "A" and "".
std::vector<std::string> SeparerLignesPied(const std::string& texte) {
  std::vector<std::string> lignes;
  if (texte.empty()) return lignes;
  size_t debut = 0;
  while (true) {
    const size_t fin = texte.find('\n', debut);
    std::string ligne = texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    lignes.push_back(ligne);
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  return lignes;
}

// A 16-bit field exchanged as an integer property.
void EchangerEntier16Imp(TProprietes& p, const std::string& chemin, int16_t& variable, int32_t mode) {
  // The exchange works on a 32-bit reference, so the field passes through a local copy.
  int32_t v = variable;
  p.EchangerEntier(chemin, v, mode);
  variable = static_cast<int16_t>(v);
}

}  // namespace

// ---------------------------------------------------------------- fonts and margins

int32_t TPoliceImpression::DonnerHauteurPixels(int32_t ajout) const {
  // A point is 1/72 inch: 10 points at 600 dpi make 83 pixels. ajout is in points too and is added
  // before rounding.
  return ArrondirImp((TailleSouhaitee + ajout) / 72.0 * ConvertisseurCourant().DonnerResolutionY());
}

int32_t TPoliceImpression::DonnerHauteurMinPixels() const {
  return ArrondirImp(TailleMin / 72.0 * ConvertisseurCourant().DonnerResolutionY());
}

void TPoliceImpression::Echanger(TProprietes& p, const std::string& prefixe, int32_t mode) {
  p.EchangerEntier(prefixe + ".TailleSouhaitee", TailleSouhaitee, mode);
  p.EchangerEntier(prefixe + ".TailleMin", TailleMin, mode);
  p.EchangerChaine(prefixe + ".Nom", Nom, mode);
}

// Sides are numbered 0 left, 1 top, 2 right, 3 bottom. Even ones use the horizontal resolution and
// odd ones the vertical, as a device may have different ones. An unknown unit gives 0.
int32_t TMargesBase::DonnerPixels(int32_t i) const {
  const long double v = DonnerValeur(i);
  switch (Unite) {
    case impCentimetre: {
      const TConvertisseurUnitesImp& c = ConvertisseurCourant();
      return i % 2 == 0 ? c.CmVersPixelsX(static_cast<double>(v)) : c.CmVersPixelsY(static_cast<double>(v));
    }
    case impPixel:
      // Rounds halves upwards, so 2.5 gives 3 and -2.5 gives -2.
      return static_cast<int32_t>(std::floor(static_cast<double>(v) + 0.5));
    case impInch: {
      const TConvertisseurUnitesImp& c = ConvertisseurCourant();
      return i % 2 == 0 ? c.PoucesVersPixelsX(static_cast<double>(v)) : c.PoucesVersPixelsY(static_cast<double>(v));
    }
  }
  return 0;
}

// ---------------------------------------------------------------- report

TOptionsRapport::TOptionsRapport() {
  for (int32_t i = 0; i < 4; ++i) MargesPage.DefinirValeur(i, 1.0L);
  EspacesEnteteEtPied.DefinirHaut(0.5L);
  EspacesEnteteEtPied.DefinirBas(0.5L);
  EcartPied.DefinirVertical(0.3L);
  Gouttieres.DefinirHorizontal(1.0L);
  Gouttieres.DefinirVertical(1.0L);
}

void TOptionsRapport::Echanger(TProprietes& p, int32_t mode) {
  p.EchangerEnumere("Orientation", Orientation, mode);
  p.EchangerBooleen("Page.AvecPied", AvecPied, mode);
  // The footer lines are stored as a single string. They are split back only when reading, so
  // writing leaves LignesPied as it is.
  std::string pied = JoindreLignesPied(LignesPied);
  p.EchangerChaine("Page.Pied", pied, mode);
  if (mode == kLireProprietesImp) LignesPied = SeparerLignesPied(pied);
  p.EchangerBooleen("Page.Entete.NomBase", AvecNomBase, mode);
  p.EchangerBooleen("Page.Entete.NomEtablissement", AvecNomEtablissement, mode);
  p.EchangerBooleen("Page.Entete.NumPage", AvecNumPage, mode);
  p.EchangerBooleen("Page.Entete.Date", AvecDate, mode);
  // The unit is not stored: the values go into the margins whatever their unit.
  p.EchangerExtended("Page.Marges.Haut", MargesPage.Valeur(1), mode);
  p.EchangerExtended("Page.Marges.Bas", MargesPage.Valeur(3), mode);
  p.EchangerExtended("Page.Marges.Gauche", MargesPage.Valeur(0), mode);
  p.EchangerExtended("Page.Marges.Droite", MargesPage.Valeur(2), mode);
  PolicePied.Echanger(p, "PolicePied", mode);
}

void TOptionsRapport::LireProprietes(TProprietes& p) { Echanger(p, kLireProprietesImp); }
void TOptionsRapport::EcrireProprietes(TProprietes& p) { Echanger(p, kEcrireProprietesImp); }

// A name counts only if it is enabled and not blank: with AvecNomBase alone and a NomBase of
// spaces, there is no header.
bool TOptionsRapport::AvecEntete() const {
  if (AvecDate || AvecNumPage) return true;
  if (AvecNomBase && !TMethodesChaine::Rogner(NomBase).empty()) return true;
  return AvecNomEtablissement && !TMethodesChaine::Rogner(NomEtablissement).empty();
}

// ---------------------------------------------------------------- printables

TOptionsImprimable::TOptionsImprimable() : Titre("Titre non pr\xE9" "cis\xE9") {
  // The literal of Titre is cut in two because the c after \xE9 is a hex digit and would be taken
  // into the escape.
  RenduTitre.Alignement = alHCentre;
  RenduTitre.StylePolice = fsBold;
  RenduTitre.Police = TPoliceImpression("", 12, 5);
  RenduTitre.MargeTitre.DefinirVertical(0.1L);
  RenduTitre.MargeSousTitre.DefinirVertical(0.1L);
  Gouttieres.DefinirHorizontal(1.0L);
  Gouttieres.DefinirVertical(1.0L);
  MargesCellule.DefinirGauche(0.04L);
  MargesCellule.DefinirDroite(0.04L);
  MargesCellule.DefinirHaut(0.05L);
  MargesCellule.DefinirBas(0.05L);
  EcartEntete.DefinirVertical(0.05L);
}

// Titre is not exchanged here; list options store it in EchangerListe.
void TOptionsImprimable::Echanger(TProprietes& p, int32_t mode) {
  p.EchangerEnumere("GestionRenvois", GestionRenvois, mode);
  Police.Echanger(p, "Police", mode);
  p.EchangerBooleen("EstRenvoisParBloc", EstRenvoisParBloc, mode);
  RenduTitre.Police.Echanger(p, "RenduTitre.Police", mode);
  PoliceCommentaire.Echanger(p, "PoliceCommentaire", mode);
}

void TOptionsImprimable::LireProprietes(TProprietes& p) { Echanger(p, kLireProprietesImp); }
void TOptionsImprimable::EcrireProprietes(TProprietes& p) { Echanger(p, kEcrireProprietesImp); }

// A row is the text plus the top and bottom cell margins. At 600 dpi, 10 points and two margins of
// 0.05 cm give 83 + 12 + 12 = 107 pixels. ajout enlarges the text only.
int32_t TOptionsImprimable::DonnerHauteurLigne(int32_t ajout) const {
  return Police.DonnerHauteurPixels(ajout) + MargesCellule.DonnerPixels(1) + MargesCellule.DonnerPixels(3);
}

// Runs after the base constructor, so this value replaces the 0.1 set there.
TOptionsImprimableListe::TOptionsImprimableListe() { RenduTitre.MargeTitre.DefinirVertical(0.5L); }

// Exchanges the common fields first, then those of lists. Both directions have to come through
// here, as calling Echanger alone would leave out the title settings.
void TOptionsImprimableListe::EchangerListe(TProprietes& p, int32_t mode) {
  Echanger(p, mode);
  p.EchangerChaine("TitrePage.Titre", Titre, mode);
  p.EchangerBooleen("TitrePage.AvecTitre", AvecTitre, mode);
  p.EchangerBooleen("AutoriserSautPageAnticipe", AutoriserSautPageAnticipe, mode);
}

void TOptionsImprimableListe::LireProprietes(TProprietes& p) { EchangerListe(p, kLireProprietesImp); }
void TOptionsImprimableListe::EcrireProprietes(TProprietes& p) { EchangerListe(p, kEcrireProprietesImp); }

// ---------------------------------------------------------------- targets

void TOptionsCible::Copier(const TOptionsCible& source) {
  MargesNonImprimables.Assign(source.MargesNonImprimables);
  ConfirmationDemandee = source.ConfirmationDemandee;
  SeuilConfirmation = source.SeuilConfirmation;
}

// The margins are queried at construction, so they are filled in before any caller reads them.
TOptionsCibleImprimante::TOptionsCibleImprimante() { ReinitialiserMarges(); }

// Copies and QualiteImpression are not stored, although Copier carries them over.
void TOptionsCibleImprimante::Echanger(TProprietes& p, int32_t mode) {
  p.EchangerBooleen("CopiesTriees", CopiesTriees, mode);
  EchangerEntier16Imp(p, "FormatPapier", FormatPapier, mode);
  p.EchangerBooleen("NoirEtBlanc", NoirEtBlanc, mode);
}

void TOptionsCibleImprimante::LireProprietes(TProprietes& p) { Echanger(p, kLireProprietesImp); }
void TOptionsCibleImprimante::EcrireProprietes(TProprietes& p) { Echanger(p, kEcrireProprietesImp); }

void TOptionsCibleImprimante::Copier(const TOptionsCible& source) {
  TOptionsCible::Copier(source);
  // The source may be another kind of target; the cast then gives null and only the common fields
  // are copied.
  if (const auto* s = dynamic_cast<const TOptionsCibleImprimante*>(&source)) {
    Copies = s->Copies;
    FormatPapier = s->FormatPapier;
    CopiesTriees = s->CopiesTriees;
    QualiteImpression = s->QualiteImpression;
    NoirEtBlanc = s->NoirEtBlanc;
    Papiers.insert(Papiers.end(), s->Papiers.begin(), s->Papiers.end());
  }
}

// A missing printer, or one that raises ELumPrinter, leaves the default capabilities in use, so
// this can run on a machine without a printer.
void TOptionsCibleImprimante::ReinitialiserMarges() {
  TCapacitesPeripherique capacites;
  if (TLumPrinter* imprimante = LumPrinter()) {
    try {
      capacites = imprimante->DonnerCapacites();
    } catch (const ELumPrinter&) {
      // No usable printer: no unprintable margin is known.
    }
  }
  // The offsets are in the printer's pixels, so they are converted with its own capabilities
  // rather than the current converter.
  const TConvertisseurUnitesImp conv(capacites);
  // The unit is set along with the values, since they are computed in centimetres. An offset of
  // 100 pixels at 600 dpi is about 42 tenths of a millimetre, thus 0.42.
  MargesNonImprimables.Unite = impCentimetre;
  const long double gauche = conv.PixelsXVersDixiemesMm(capacites.decalageX) / 100.0;
  const long double haut = conv.PixelsYVersDixiemesMm(capacites.decalageY) / 100.0;
  MargesNonImprimables.DefinirGauche(gauche);
  MargesNonImprimables.DefinirHaut(haut);
  // Only the left and top offsets are read; the opposite sides take the same values.
  MargesNonImprimables.DefinirDroite(gauche);
  MargesNonImprimables.DefinirBas(haut);
}

}  // namespace korvale
