#include "screens/grades/KorAffBulletin.h"

#include <algorithm>
#include <tuple>

#include "foundation/text/Traduction.h"

namespace korvale {

namespace {

// The option byte of number `option` (7 to 35) of a kind.
bool OptionBulletin(const TArticleBulletin& b, int32_t option) { return b.Options7a35[size_t(option - 7)] != 0; }

bool ParametreImpression(const TParametresImpressionServices& p, size_t i) { return p[i] != 0; }

constexpr TNote kDixPointsBulletin = 0x0A00;

// Orientation item k of the kind is set and the selected period lies in its phase.
bool AfficherPhaseOrientationBulletinDe(const TArticleBulletin& b, int32_t k) {
  if (k < 0 || k >= 7 || b.PhasesOrientation[size_t(k)] == 0) return false;
  const auto& phase = CrochetsBulletin().EstPeriodeDeLaPhaseOrientation;
  return phase && phase(k);
}

}  // namespace

// Options 9 to 23 of the kind: the columns, then the school life.
TOptionsPresentationBulletin LireOptionsPresentation(const TArticleBulletin& b) {
  TOptionsPresentationBulletin o;
  o.MoyenneEleve = OptionBulletin(b, 10);
  o.MoyenneClasse = OptionBulletin(b, 11);
  o.MoyennesExtremes = OptionBulletin(b, 12);
  o.Professeurs = OptionBulletin(b, 13);
  o.NombreNotes = OptionBulletin(b, 14);
  o.RappelMoyennes = OptionBulletin(b, 15);
  o.MoyenneAnnuelle = OptionBulletin(b, 16);
  o.Coefficients = OptionBulletin(b, 17);
  o.VolumeHoraire = OptionBulletin(b, 18);
  o.Rang = OptionBulletin(b, 19);
  o.Evolution = OptionBulletin(b, 20);
  o.ModeEvolution = std::min<uint8_t>(b.Options7a35[size_t(21 - 7)], 2);
  o.Points = OptionBulletin(b, 22);
  o.AbsencesRetards = OptionBulletin(b, 23) || OptionBulletin(b, 24);
  o.DetailPlacesManquees = OptionBulletin(b, 25) || OptionBulletin(b, 26);
  o.DetailInjustifiees = OptionBulletin(b, 27) || OptionBulletin(b, 28);
  o.Punitions = OptionBulletin(b, 29);
  o.Sanctions = OptionBulletin(b, 30);
  return o;
}

uint8_t CodePeriodeBulletin(uint8_t decoupage, int32_t numero) {
  if (decoupage == 1 && numero >= 1 && numero <= 3) return uint8_t(numero);
  if (decoupage == 2 && numero >= 1 && numero <= 2) return uint8_t(4 + numero);
  return 8;
}

bool PeriodeDansEnsemble(uint8_t code, uint16_t ensemble) { return code <= 15 && (ensemble >> code) & 1u; }

uint32_t CalculerMasqueColonnes(const TOptionsPresentationBulletin& o, const std::array<bool, 3>& appreciations,
                                bool carteEleve, uint8_t code) {
  const bool avecPrecedente = code == 2 || code == 3 || code == 6;
  const bool derniere = code == 3 || code == 6;
  uint32_t m = COL_MATIERE;
  if (o.VolumeHoraire) m |= COL_VOLUME_HORAIRE;
  if (o.Coefficients) m |= COL_COEFF;
  if (o.NombreNotes) m |= COL_NB_DEVOIRS;
  if (o.MoyennesExtremes) m |= COL_MOYENNE_INF | COL_MOYENNE_SUP;
  if (!carteEleve) return m | COL_MOYENNE_ELEVE | COL_INF_8 | COL_ENTRE_8_12 | COL_SUP_12 | COL_APPRECIATION_1;
  if (o.Rang) m |= COL_CLASSEMENT;
  if (o.Evolution && avecPrecedente) m |= COL_EVOLUTION;
  if (o.MoyenneAnnuelle && derniere) m |= COL_MOYENNE_ANNUELLE;
  if (o.RappelMoyennes && avecPrecedente) m |= COL_RAPPEL_1;
  if (o.RappelMoyennes && code == 3) m |= COL_RAPPEL_2;
  if (o.Points) m |= COL_POINTS;
  if (o.MoyenneEleve) m |= COL_MOYENNE_ELEVE;
  if (o.MoyenneClasse) m |= COL_MOYENNE_CLASSE;
  if (appreciations[0]) m |= COL_APPRECIATION_1;
  if (appreciations[1]) m |= COL_APPRECIATION_2;
  if (appreciations[2]) m |= COL_APPRECIATION_3;
  return m;
}

int32_t DonnerNombreColonnesAppreciation(const TArticleBulletin& b) {
  int32_t n = 0;
  for (int32_t i = 0; i < std::clamp(b.ValeurA, 0, 3); ++i) n += b.Sections[size_t(i)].Affichee != 0;
  return n;
}

int32_t DonnerNombreAppreciationsGenerales(const TArticleBulletin& b) {
  int32_t n = 0;
  for (size_t i = 0; i < 3; ++i) n += b.Blocs[i].Affiche != 0;
  return n + (b.Blocs[7].Affiche != 0);
}

int32_t DonnerNombreCommentairesPeriode(const TArticleBulletin& b, uint8_t code) {
  int32_t n = 0;
  for (size_t i = 3; i < 6; ++i) n += b.Blocs[i].Affiche != 0 && PeriodeDansEnsemble(code, b.Blocs[i].Valeur);
  return n;
}

int32_t DonnerNombreRubriquesOrientation(const TArticleBulletin& b) {
  int32_t n = 0;
  for (size_t k = 0; k < 7; ++k) n += AfficherPhaseOrientationBulletinDe(b, int32_t(k));
  return n;
}

bool EstAppreciationCPEAffichee(const TArticleBulletin& b) { return b.Blocs[6].Affiche != 0; }

int32_t DonnerLongueurMaxAppreciation(int32_t colonnesActives) {
  return colonnesActives == 3 ? 180 : colonnesActives == 2 ? 210 : 255;
}

bool EstServicePertinentEleve(const TFaitsServiceEleve& f, const TParametresImpressionServices& p, bool sousService,
                              bool toutService) {
  const size_t s = sousService ? 1 : 0;
  bool t = (ParametreImpression(p, 12 + s) && !f.AvecDevoirs) || (f.AvecDevoirs && f.DevoirsNotes == 0 && (ParametreImpression(p, 10 + s) || toutService)) ||
           f.NotesReelles > 0;
  if (!t)
    t = (ParametreImpression(p, 0 + s) && f.Abs > 0) || (ParametreImpression(p, 2 + s) && f.NNot > 0) || (ParametreImpression(p, 4 + s) && f.Disp > 0) ||
        (ParametreImpression(p, 6 + s) && f.Inap > 0) || (ParametreImpression(p, 8 + s) && f.NRdu > 0);
  t = t && (f.AvecAppreciation || ParametreImpression(p, 17 + s) || toutService);
  return t && (f.Coefficient != 0 || ParametreImpression(p, 15 + s));
}

bool EstServicePertinentClasse(bool avecDevoirs, bool appreciationClasse, const TParametresImpressionServices& p,
                               bool sousService) {
  if (sousService) return ParametreImpression(p, 13) || avecDevoirs;
  return (ParametreImpression(p, 12) || avecDevoirs) && (ParametreImpression(p, 17) || appreciationClasse);
}

uint32_t CalculerPointsService(TNote moyenne, TNote coefficient, bool facultatif) {
  if (!EstNoteReelle(moyenne)) return moyenne;
  TCumulNotes produit = 0;
  if (!facultatif) produit = MultiplierNotes(moyenne, coefficient);
  else if (moyenne > kDixPointsBulletin) produit = MultiplierNotes(TNote(moyenne - kDixPointsBulletin), coefficient);
  // To the nearest half point, a quarter going up.
  const uint32_t centiemes = DonnerPartieEntiereCumul(produit) * 100 + DonnerCentiemesCumul(produit);
  const uint32_t arrondi = (centiemes + 25) / 50 * 50;
  return ComposerCumulNotes(arrondi / 100, arrondi % 100);
}

int32_t LignesTexteRangService(const TLigneBulletin& l) {
  const auto& o = l.Options;
  const bool professeur = l.ProfesseursAffiches && (!l.ProfesseursDifferents || !o[2] || o[4] || o[6]);
  return (professeur ? 1 : 0) + 1;
}

int32_t LignesTexteRangSousService(const TLigneBulletin& l) {
  const auto& o = l.Options;
  if (o[2] && l.ProfesseursDifferents)
    return (l.ProfesseursAffiches && o[5] && !o[6] && !o[7] ? 1 : 0) + (o[8] ? 1 : 0);
  return (l.ProfesseursAffiches ? 1 : 0) + 1;
}

int32_t DonnerNombreLignesServiceClasse(const TLigneBulletin& l, int32_t n) {
  const auto& o = l.Options;
  const bool d = l.ProfesseursDifferents;
  int32_t lignes = 1;
  if (l.ProfesseursAffiches && !(d && o[2] && !o[4] && !o[6])) ++lignes;
  if (o[2] && !(d && !o[8])) lignes += n;
  if (d && l.ProfesseursAffiches && (o[2] || o[3]) && o[9] && !o[7] && !o[6]) lignes += n;
  return lignes;
}

void NumeroterLignesBulletin(std::vector<TLigneBulletin>& lignes) {
  std::stable_sort(lignes.begin(), lignes.end(), [](const TLigneBulletin& a, const TLigneBulletin& b) {
    return std::tie(a.Groupe, a.RangGroupe, a.PositionRegroupement, a.PositionMatiere, a.Service) <
           std::tie(b.Groupe, b.RangGroupe, b.PositionRegroupement, b.PositionMatiere, b.Service);
  });
  uint32_t groupe = 0, rang = 0;
  bool premiere = true;
  uint32_t ordre = 0;
  for (TLigneBulletin& l : lignes) {
    if (premiere || l.Groupe != ordre) {
      ordre = l.Groupe;
      ++groupe;
      rang = 0;
      premiere = false;
    }
    l.Groupe = groupe;
    l.RangGroupe = ++rang;
  }
}

std::vector<std::string> LignesAppreciation(const std::string& texte, int32_t longueurMax, IMesureTexteBulletin* mesure,
                                            int32_t largeur) {
  const std::string coupe = texte.substr(0, size_t(std::max(longueurMax, 0)));
  if (mesure == nullptr) return {coupe};
  std::vector<std::string> lignes = mesure->Couper(coupe, largeur);
  if (lignes.empty()) lignes.push_back(std::string());
  return lignes;
}

TContenuBulletin*& ContenuBulletinAffiche() {
  static TContenuBulletin* contenu = nullptr;
  return contenu;
}

void LibererTablesBulletin(TContenuBulletin& contenu) {
  contenu.Lignes.clear();
  contenu.Lignes.shrink_to_fit();
  contenu.Details.clear();
  contenu.Details.shrink_to_fit();
}

namespace {

// The fixed titles of the orientation items (Windows-1252).
const char* const TITRES_ORIENTATION_BULLETIN[7] = {"",
                                           "Demande de la famille",
                                           "Demande de la famille",
                                           "Avis du conseil de classe",
                                           "D\xE9" "cision",
                                           "D\xE9" "cision d\xE9" "finitive",
                                           "Orientation effective"};

}  // namespace

void CopierRubriquesBulletin(const TArticleBulletin& b, uint8_t code, TContenuBulletin& c) {
  const int32_t colonnes = std::clamp(b.ValeurA, 0, 3);
  for (size_t i = 0; i < 3; ++i) {
    c.ColonnesTitres[i].Titre = b.Sections[i].Titre.Lire();
    c.ColonnesTitres[i].Active = int32_t(i) < colonnes && b.Sections[i].Affichee != 0;
  }
  for (size_t i = 0; i < 6; ++i) {
    TEntreeBulletin& e = c.EntreesGenerales[i];
    e.Titre = b.Blocs[i].Texte.Lire();
    e.Periodes = b.Blocs[i].Valeur;
    // Council appreciations as they are; comments only when their set holds the period.
    e.Active = b.Blocs[i].Affiche != 0 && (i < 3 || PeriodeDansEnsemble(code, e.Periodes));
  }
  c.AppreciationCPE = {b.Blocs[6].Texte.Lire(), b.Blocs[6].Affiche != 0, b.Blocs[6].Valeur};
  c.Mention = {b.Blocs[7].Texte.Lire(), b.Blocs[7].Affiche != 0, b.Blocs[7].Valeur};
  for (size_t k = 0; k < 7; ++k) c.Orientation[k] = {TITRES_ORIENTATION_BULLETIN[k], AfficherPhaseOrientationBulletinDe(b, int32_t(k)), 0};
  c.ColonnesAppreciation = DonnerNombreColonnesAppreciation(b);
  c.AppreciationsGenerales = DonnerNombreAppreciationsGenerales(b);
  c.Commentaires = DonnerNombreCommentairesPeriode(b, code);
  c.RubriquesOrientation = DonnerNombreRubriquesOrientation(b);
  const TOptionsPresentationBulletin o = LireOptionsPresentation(b);
  c.DetailPlacesManquees = o.DetailPlacesManquees;
  c.DetailInjustifiees = o.DetailInjustifiees;
  c.PointsAffiches = o.Points;
}

void RubriquesBulletinClasse(TContenuBulletin& c, const TArticleBulletin& b) {
  CopierRubriquesBulletin(b, 8, c);
  c.ColonnesAppreciation = 1;
  c.AppreciationsGenerales = 1;
  c.Commentaires = 0;
  c.RubriquesOrientation = 0;
  c.ColonnesTitres[0] = {Traduire("KorAffBulletinAppreciationsGeneralesClasse"), true, 0};
  for (size_t i = 1; i < 3; ++i) c.ColonnesTitres[i].Active = false;
  c.EntreesGenerales[0] = {Traduire("KorAffBulletinAvisGeneralClasse"), true, 0};
  for (size_t i = 1; i < 6; ++i) c.EntreesGenerales[i].Active = false;
  c.AppreciationCPE.Active = false;
  c.Mention.Active = false;
  c.EvolutionDansLignes = false;
}

}  // namespace korvale
