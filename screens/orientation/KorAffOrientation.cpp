/*
 * Works out what the orientation screens display, without drawing anything: cell texts with their
 * grey and red flags, the student title, phase captions, the absence text, and the font, row
 * height and column widths of the three lists. Rows are fetched by student, kind and rank as
 * copies, and a missing row reads as zeros. With several students selected, a cell shows a value
 * only when they all share it, otherwise a mixed-value mark. The caller computes the differences
 * between advice and request first, then passes them to each cell so that the final request's
 * first row can turn red.
 */
#include "screens/orientation/KorAffOrientation.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "domain/grades/KorCommentaire.h"
#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorNature.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorOrientationEleve.h"
#include "domain/orientation/KorRelationOrientationNiveau.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/orientation/KorZone.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "screens/general/KorListeClasses.h"
#include "screens/orientation/KorSaisieOrientation.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

namespace {

// A student's row at (kind, rank); Ident 0 when there is none.
TArticleOrientationEleve LigneEleve(uint32_t eleve, uint8_t genre, int32_t rang) {
  // Record number 0 means no row. The value-initialised record returned then has every field at
  // zero, which lets callers compare fields without testing for existence first.
  const uint32_t l = DonnerLigneOrientationEleve(eleve, genre, rang);
  return l == 0 ? TArticleOrientationEleve{} : CopieArticle<TArticleOrientationEleve>(TableOrientationEleve(), l);
}
bool ExisteLigne(const TArticleOrientationEleve& a) { return a.Ident != 0; }

// Whether every selected student's row at (kind, rank) holds the same value; `valeur` then holds it.
template <class T>
bool Identique(const std::vector<uint32_t>& eleves, uint8_t genre, int32_t rang,
               const std::function<T(const TArticleOrientationEleve&)>& lire, T& valeur) {
  // A missing row counts as the value T{}, so a student without a row matches one whose field is 0
  // but differs from one holding 12. The first student only sets the reference. An empty selection
  // returns false and leaves `valeur` untouched; after a mismatch `valeur` still holds the earlier
  // students' value and must not be shown as common.
  bool premier = true;
  for (const uint32_t eleve : eleves) {
    const TArticleOrientationEleve a = LigneEleve(eleve, genre, rang);
    const T v = ExisteLigne(a) ? lire(a) : T{};
    if (!premier && !(v == valeur)) return false;
    valeur = v;
    premier = false;
  }
  return !premier;
}

// Already screen text, so it must not go through TexteBaseVersEcran again.
std::string Melange() { return TexteCleVersEcran("EcnAffOrientationxxxx", "xxxx"); }

template <class TArticle>
std::string Libelle(const TTableDomaine& table, uint32_t numero) {
  return numero == 0 ? std::string() : CopieArticle<TArticle>(table, numero).Libelle.Lire();
}
uint32_t NatureAuNiveau(uint32_t orientation, uint32_t niveau) {
  if (orientation == 0 || niveau == 0) return 0;
  // The search leaves its hit as the table's current record, which is read straight after. The
  // guard is a named local so that it lives until the return value has been computed.
  TTableDomaine::TPosition garde(TableRelationOrientationNiveau());
  return RechercherRelationOrientationNiveau(orientation, niveau) ? RelationOrientationNiveauCourante().Nature : 0;
}
uint8_t Cycle(uint32_t orientation) {
  return orientation == 0 ? 0 : CopieArticle<TArticleOrientation>(TableOrientation(), orientation).Type;
}
std::string TexteOption(uint32_t option) {
  if (option == 0) return {};
  const TArticleOptionOrientation o = CopieArticle<TArticleOptionOrientation>(TableOptionOrientation(), option);
  std::string texte;
  // Empty codes are skipped and take no separator: "A", "" and "C" give "A, C".
  for (const std::string& code : {o.Option1.Lire(), o.Option2.Lire(), o.Option3.Lire()})
    if (!code.empty()) texte += (texte.empty() ? "" : ", ") + code;
  return texte;
}
std::string TexteCommentaireSurUneLigne(uint32_t commentaire) {
  if (commentaire == 0) return {};
  std::string texte = CopieArticle<TArticleCommentaire>(TableCommentaire(), commentaire).Texte.Lire();
  // Each line-break character becomes one space, so a CR LF pair leaves two.
  for (char& c : texte)
    if (c == '\r' || c == '\n') c = ' ';
  return texte;
}
std::string TexteEtablissement(uint32_t etablissement) {
  return etablissement == 0
             ? std::string()
             : CopieArticle<TArticleEtablissementDAccueil>(TableEtablissementDAccueil(), etablissement).Nom.Lire();
}

}  // namespace

// Compares the council's advice with the final request, first row of each, for a single student;
// any other selection size reports no difference. No advice row means no difference either, but a
// missing request reads as zeros, so any value in the advice then counts as one. The nature is
// compared through the level, since it belongs to the orientation and level pair and not to the
// row.
TEcartsOrientation CalculerEcartsAvisDemande(const std::vector<uint32_t>& eleves, uint32_t niveau) {
  TEcartsOrientation e;
  if (eleves.size() != 1) return e;
  const TArticleOrientationEleve demande = LigneEleve(eleves[0], GOE_DemandeFamillePhase2, 1);
  const TArticleOrientationEleve avis = LigneEleve(eleves[0], GOE_AvisConseil, 1);
  if (!ExisteLigne(avis)) return e;
  e.Orientation = avis.Orientation != demande.Orientation;
  e.Nature = NatureAuNiveau(avis.Orientation, niveau) != NatureAuNiveau(demande.Orientation, niveau);
  e.Specialite = avis.Specialite != demande.Specialite;
  e.Option = avis.Option != demande.Option;
  return e;
}

bool EstLigneRepondue(uint32_t eleve, uint8_t genre, int32_t rang) { return LigneEleve(eleve, genre, rang).Avis != 0; }

// True when the rank is empty and is not the next one to fill. With one row present, rank 2 gives
// 1 < 1, false, so it is open for entry; rank 3 gives 1 < 2, true. Only ranks 1 to 4 are counted.
bool EstAuDelaDuRangLibre(uint32_t eleve, uint8_t genre, int32_t rang) {
  if (DonnerLigneOrientationEleve(eleve, genre, rang) != 0) return false;
  int32_t lignes = 0;
  for (int32_t r = 1; r <= 4; ++r) lignes += DonnerLigneOrientationEleve(eleve, genre, r) != 0;
  return lignes < rang - 1;
}

// For several students, a rank opens only once each of them has a row at the rank before; one
// student lacking it blocks the rank for the whole selection. Rank 1 is never blocked.
bool EstLigneBloquee(const std::vector<uint32_t>& eleves, uint8_t genre, int32_t rang) {
  if (eleves.size() < 2 || rang <= 1) return false;
  for (const uint32_t eleve : eleves)
    if (DonnerLigneOrientationEleve(eleve, genre, rang - 1) == 0) return true;
  return false;
}

// Builds one cell's text and flags. The answered and beyond-free-rank states are taken from the
// first student alone, while the values are compared across the whole selection. An empty
// selection gives a default cell.
TCelluleOrientation DonnerCelluleOrientation(const std::vector<uint32_t>& eleves, uint8_t genre, int32_t rang,
                                             TColonneOrientation colonne, uint32_t niveau, bool selectionnee,
                                             const TEcartsOrientation& ecarts) {
  TCelluleOrientation c;
  if (eleves.empty()) return c;
  const uint32_t eleve = eleves[0];
  // A selected row is not greyed for having been answered.
  const bool repondue = !selectionnee && EstLigneRepondue(eleve, genre, rang);
  const bool auDela = EstAuDelaDuRangLibre(eleve, genre, rang), bloquee = EstLigneBloquee(eleves, genre, rang);
  const bool premiereFinale = genre == GOE_DemandeFamillePhase2 && rang == 1;
  using C = TColonneOrientation;
  // Finishes most columns: takes base text, converts it for the screen and puts the mixed mark in
  // its place when the students differ. Red is kept only for a shared value, so a mixed cell never
  // turns red.
  auto texte = [&c](bool identique, const std::string& base, bool rouge = false) {
    c.Texte = identique ? TexteBaseVersEcran(base) : Melange();
    c.Rouge = identique && rouge;
    return c;
  };
  // Compares one numeric field across the selection. ChampPacke reads it through a member pointer,
  // which avoids binding a reference to a packed field.
  auto reference = [&](int32_t r, uint32_t TArticleOrientationEleve::*champ, uint32_t& v) {
    return Identique<uint32_t>(eleves, genre, r, [champ](const TArticleOrientationEleve& a) { return ChampPacke(a, champ); }, v);
  };
  // Each value is read before its label: the arguments of one call have no order.
  uint32_t v = 0;
  bool meme = false;
  switch (colonne) {
    case C::Orientation:
      c.Grise = repondue;
      // The comma expression sets the grey flag before the cell is returned, with its text left
      // empty. Being beyond the free rank matters here only for a single student.
      if ((eleves.size() == 1 && auDela) || bloquee) return c.Grise = true, c;
      meme = reference(rang, &TArticleOrientationEleve::Orientation, v);
      return texte(meme, Libelle<TArticleOrientation>(TableOrientation(), v), premiereFinale && ecarts.Orientation);
    case C::OrientationUneLigne:
      meme = reference(1, &TArticleOrientationEleve::Orientation, v);
      return texte(meme, Libelle<TArticleOrientation>(TableOrientation(), v));
    case C::Nature: {
      c.Grise = !selectionnee;
      if (eleves.size() == 1 && !ExisteLigne(LigneEleve(eleve, genre, rang))) return c;
      // Nature and cycle both derive from the orientation, so a shared orientation settles them.
      // Otherwise each is compared separately, because different orientations can still have the
      // same nature or cycle.
      const bool memeOrientation = reference(rang, &TArticleOrientationEleve::Orientation, v);
      uint32_t nature = 0;
      uint8_t cycle = 0;
      const bool memeNature = Identique<uint32_t>(
          eleves, genre, rang, [niveau](const TArticleOrientationEleve& a) { return NatureAuNiveau(a.Orientation, niveau); },
          nature);
      const bool memeCycle = Identique<uint8_t>(
          eleves, genre, rang, [](const TArticleOrientationEleve& a) { return Cycle(a.Orientation); }, cycle);
      const std::string n = DonnerAbreviationNature(memeOrientation ? NatureAuNiveau(v, niveau) : nature);
      const std::string y = TexteBaseVersEcran(DonnerAbreviationTypeOrientation(memeOrientation ? Cycle(v) : cycle));
      // Four outcomes: both parts known, only the cycle known (mixed mark, then cycle), only the
      // nature known (nature, then "(xx)"), or neither. `n` is still base text and is converted
      // here, whereas `y` already was. Red needs a shared orientation, not merely matching parts.
      if (memeOrientation || (memeNature && memeCycle)) {
        c.Texte = TexteBaseVersEcran(n) + " " + y;
        c.Rouge = memeOrientation && premiereFinale && ecarts.Nature;
      } else if (memeCycle) {
        c.Texte = Melange() + y;
      } else if (memeNature) {
        c.Texte = TexteBaseVersEcran(n) + " (xx)";
      } else {
        c.Texte = Melange();
      }
      return c;
    }
    case C::Specialite:
      c.Grise = repondue;
      if (auDela || bloquee) return c.Grise = true, c;
      meme = reference(rang, &TArticleOrientationEleve::Specialite, v);
      return texte(meme, Libelle<TArticleSpecialite>(TableSpecialite(), v), premiereFinale && ecarts.Specialite);
    case C::Option:
      c.Grise = repondue;
      if (auDela) return c.Grise = true, c;
      meme = reference(1, &TArticleOrientationEleve::Option, v);
      return texte(meme, TexteOption(LigneEleve(eleve, genre, rang).Option), premiereFinale && ecarts.Option);
    case C::Commentaire: {
      c.Grise = repondue;
      if (auDela || bloquee) return c.Grise = true, c;
      std::string commun;
      meme = Identique<std::string>(
          eleves, genre, rang, [](const TArticleOrientationEleve& a) { return TexteCommentaireSurUneLigne(a.Commentaire); },
          commun);
      return texte(meme, commun);
    }
    case C::Reponse: {
      if (auDela || bloquee) return c;
      uint8_t avis = 0;
      std::string libelle;
      meme = Identique<uint8_t>(eleves, genre, rang, [](const TArticleOrientationEleve& a) { return a.Avis; }, avis);
      // The label is looked up only for a shared answer; a mixed one shows the mark instead.
      if (meme) DonnerLibelleCourtAvis(avis, libelle);
      return texte(meme, libelle);
    }
    case C::Etablissement:
      meme = reference(1, &TArticleOrientationEleve::Etablissement, v);
      return texte(meme, TexteEtablissement(v));
    case C::Zone:
      meme = reference(1, &TArticleOrientationEleve::Zone, v);
      return texte(meme, Libelle<TArticleZone>(TableZone(), v));
  }
  return c;
}

std::string DonnerTitreEleveOrientation(uint32_t eleve) {
  const TArticleEleve e = CopieArticle<TArticleEleve>(TableEleve(), eleve);
  // The literal is split after \xE9 because a hexadecimal escape takes every hex digit that
  // follows, and the "e" would be read as part of it.
  const std::string ne = e.Sexe == 1 ? TexteCleVersEcran("EcnAffOrientationNeeLE", " (n\xE9" "e le ")
                                     : TexteCleVersEcran("EcnAffOrientationNeLE", " (n\xE9 le ");
  return TexteCleVersEcran("EcnAffOrientationEtape", "Orientation de ") +
         TexteBaseVersEcran(DonnerNomEleveDeReference(eleve, 3)) + ne + DateCourteVersTexte(e.DateNaissance) + ")";
}

// Mode 3 has a single phase: the first phase and the carry-over are hidden and no caption is set.
// Any mode other than 1 to 3 falls back to the period captions and clears ReportChange.
TPhasesOrientation DonnerPhasesOrientation(uint8_t mode) {
  TPhasesOrientation p;
  switch (mode) {
    case 1:
      p.PremierePhase = TexteCleVersEcran("EcnAffOrientationT2", "Trimestre 2");
      p.PhaseFinale = TexteCleVersEcran("EcnAffOrientationT3", "Trimestre 3");
      p.Report = TexteCleVersEcran("KorMenusEcnAffOrientationReportTrimestriel", "Reporter les demandes du trimestre 2");
      break;
    case 2:
      p.PremierePhase = TexteCleVersEcran("EcnAffOrientationS1", "Semestre 1");
      p.PhaseFinale = TexteCleVersEcran("EcnAffOrientationS2", "Semestre 2");
      p.Report = TexteCleVersEcran("KorMenusEcnAffOrientationReportSemestriel", "Reporter les demandes du semestre 1");
      break;
    case 3:
      p.PremierePhaseVisible = p.ReportVisible = false;
      break;
    default:
      p.ReportChange = false;
      p.PremierePhase = TexteCleVersEcran("EcnAffOrientationP1", "P\xE9riode 1");
      p.PhaseFinale = TexteCleVersEcran("EcnAffOrientationP2", "P\xE9riode 2");
      p.Report = TexteCleVersEcran("KorMenusEcnAffOrientationReportPeriode", "Reporter les demandes de la p\xE9riode 1");
      break;
  }
  return p;
}

std::string DonnerTexteAbsencesOrientation(double demiJournees) {
  // Written as a negation so that a NaN, like zero or a negative count, gives "Aucune".
  if (!(demiJournees > 0)) return TexteCleVersEcran("EcnAffOrientationAucune", "Aucune");
  return TexteNombreRegional(demiJournees, 2) + " " +
         (demiJournees >= 1 ? TexteCleVersEcran("EcnAffOrientationDJs", "demi-journ\xE9" "es")
                            : TexteCleVersEcran("EcnAffOrientationDJ", "demi-journ\xE9" "e"));
}

bool EstEtablissementPrecedentAffiche(uint32_t eleve) {
  const TArticleEleve e = CopieArticle<TArticleEleve>(TableEleve(), eleve);
  return e.EtablissementPrecedent != e.EtablissementCourant;
}

TTaillesListesOrientation DonnerTaillesListesOrientation(int32_t classe, bool modeSelection, bool conseil,
                                                         int32_t largeurPanneau, int32_t ligne) {
  const int32_t s = std::clamp(classe, 1, 10);
  // The design's widths at class 5, smaller or larger by 8 % a class.
  const auto mesure = [s](int32_t largeur) { return largeur * (60 + 8 * s) / 100; };
  TTaillesListesOrientation t;
  t.Police = TailleFonteListeClasses(uint8_t(s));
  t.HauteurLigne = HauteurLigneListeClasses(uint8_t(s));
  const bool etroit = !conseil && !modeSelection;
  t.Demandes = {mesure(90), mesure(90), mesure(etroit ? 120 : 160), mesure(160), mesure(etroit ? 240 : 320)};
  const int32_t quatre = t.Demandes[0] + t.Demandes[1] + t.Demandes[2] + t.Demandes[3];
  // In council mode the last column takes what the panel leaves, but never less than its scaled
  // 200. At class 5 the first four columns total 500, so a panel of 1000 with `ligne` at 1 gives
  // 1000 - 500 - 4 - 25 = 471.
  if (conseil) t.Demandes[4] = std::max(mesure(200), largeurPanneau - quatre - 4 * ligne - 25);
  // The request list is as wide as its columns and 3 pixels.
  const int32_t reste = std::max(0, quatre + t.Demandes[4] + 3 - quatre - 4 * ligne);
  t.Avis = {t.Demandes[0], t.Demandes[1], t.Demandes[2], t.Demandes[3], conseil ? reste : mesure(100)};
  t.Decision = {t.Demandes[0], t.Demandes[1], t.Demandes[2], t.Demandes[3], conseil ? reste / 2 : t.Demandes[2],
                conseil ? reste / 2 : mesure(100)};
  return t;
}

}  // namespace korvale
