/*
 * Prepares what goes into the orientation statistics and dresses what comes out of them. The step
 * functions leave their choice in the globals PremiereEtapeChoisie and SecondeEtapeChoisie, and
 * the two student functions give sorted lists of record numbers. On the way out, an integer of
 * Valeurs passes through TexteBase, which finds the record it stands for and reads its text, then
 * through the conversion to the screen's encoding in DonnerCelluleStat. As that integer is usually
 * a position in a name order, a row reads correctly only while the tables keep the order they had
 * when it was counted.
 */
#include "screens/orientation/KorAffStatOrientationClasse.h"

#include <algorithm>
#include <cstdio>

#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorNature.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorOrientationEleve.h"
#include "domain/orientation/KorSecteurDActivite.h"
#include "domain/orientation/KorSpecialite.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "domain/orientation/KorZone.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorProfession.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorNiveau.h"
#include "screens/orientation/EcnChoixOrientation.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

// The index is the column number used in Valeurs, so the order must follow the cases of TexteBase.
// The literal of column 4 is split because the c after \xE9 would be taken as one more hexadecimal
// digit.
const TTitreColonneStat TitresCellulesStatOrientation[COLONNES_MODELE_ORIENTATION] = {
    {"EcnAffStatOrientationClasseNiveau", "Niveau"},
    {"EcnAffStatOrientationClasseClasse", "Classe"},
    {"EcnAffStatOrientationClasseNature", "Nature"},
    {"EcnAffStatOrientationClasseOrientation", "Orientation"},
    {"EcnAffStatOrientationClasseSpecialite", "Sp\xE9" "cialit\xE9"},
    {"EcnAffStatOrientationClasseEleve", "El\xE8ve"},
    {"EcnAffStatOrientationClasseSexe", "Sexe"},
    {"EcnAffStatOrientationClasseEtOrigine", "Et. origine"},
    {"EcnAffStatOrientationClasseZone", "Zone"},
    {"EcnAffStatOrientationClasseSecteur", "Secteur"},
    {"EcnAffStatOrientationClasseCSP", "CSP"},
    {"EcnAffStatOrientationClasseOptions", "Options"},
    {"EcnAffStatOrientationClasseCycle", "Cycle"},
    {"EcnAffStatOrientationClasseEtab", "Etab. accueil"},
    {"EcnAffStatOrientationClasseOrigine", "Origine"},
};

namespace {

// Periods 1 and 6 belong to neither phase, so both tests are false for them.
bool PremierePhase(int32_t p) { return p == 2 || p == 4; }
bool PhaseFinale(int32_t p) { return p == 3 || p == 5; }

// The record at a position of a table's key; 0 for none.
uint32_t ArticleALaPosition(const TTableDomaine& table, int32_t position, int32_t cle = 2) {
  // Positions count from 1; a table that is not open also answers 0, so callers have a single
  // value to test.
  return position <= 0 || table.Xi() == nullptr ? 0 : DonnerArticleALaPositionXi(table.Xi(), uint32_t(position), cle);
}
template <class TArticle>
std::string LibelleALaPosition(const TTableDomaine& table, int32_t position, int32_t cle = 2) {
  const uint32_t numero = ArticleALaPosition(table, position, cle);
  return numero == 0 ? std::string() : CopieArticle<TArticle>(table, numero).Libelle.Lire();
}
std::string Couper(std::string texte, size_t longueur) {
  // Cuts by bytes, which is right for the base's single-byte text; done after the conversion to
  // the screen's encoding, it could split an accented letter.
  if (texte.size() > longueur) texte.resize(longueur);
  return texte;
}

// The text of a value, in the base's encoding.
std::string TexteBase(const TLigneStatOrientation& l, int32_t colonne) {
  const int32_t v = l.Valeurs[colonne];
  // Column 6 has no case because DonnerCelluleStat answers the sex itself.
  switch (colonne) {
    case 0: {
      const uint32_t n = ArticleALaPosition(TableNiveau(), v);
      return n == 0 ? std::string() : DonnerNomNiveauDeReference(n, true);
    }
    case 1: {
      const uint32_t n = ArticleALaPosition(TableClasse(), v);
      return n == 0 ? std::string() : CopieArticle<TArticleClasse>(TableClasse(), n).Nom.Lire();
    }
    case 2: return LibelleALaPosition<TArticleNatureOrientation>(TableNature(), v);
    case 3: return LibelleALaPosition<TArticleOrientation>(TableOrientation(), v);
    case 4: return LibelleALaPosition<TArticleSpecialite>(TableSpecialite(), v);
    case 5: {
      const uint32_t n = ArticleALaPosition(TableEleve(), v);
      return n == 0 ? std::string() : DonnerNomEleveDeReference(n, 4);
    }
    case 7: {
      const uint32_t n = ArticleALaPosition(TableEtablissement(), v);
      return n == 0 ? std::string() : DonnerLibelleEtablissement(n);
    }
    case 8: return LibelleALaPosition<TArticleZone>(TableZone(), v);
    case 9: return LibelleALaPosition<TArticleSecteurDActivite>(TableSecteurDActivite(), v);
    case 10: {
      // The professions are ranked by key 3; the default key 2 would give the name of another
      // record.
      const uint32_t n = ArticleALaPosition(TableProfession(), v, 3);
      return n == 0 ? std::string() : CopieArticle<TArticleProfession>(TableProfession(), n).LibelleLong.Lire();
    }
    case 11: {
      const uint32_t n = ArticleALaPosition(TableOptionOrientation(), v);
      if (n == 0) return {};
      const TArticleOptionOrientation o = CopieArticle<TArticleOptionOrientation>(TableOptionOrientation(), n);
      return Couper(o.Option1.Lire() + ", " + o.Option2.Lire() + ", " + o.Option3.Lire(), 40);
    }
    // The cycle is held plus one so that 0 can mean none: a value of 3 asks for the label of type
    // 2.
    case 12: return v == 0 ? std::string() : DonnerLibelleTypeOrientation(uint8_t(v - 1));
    case 13: {
      // This value is a record number and not a position, so its existence is checked directly.
      if (v <= 0 || !TableEtablissementDAccueil().Existe(uint32_t(v))) return {};
      const auto e = CopieArticle<TArticleEtablissementDAccueil>(TableEtablissementDAccueil(), uint32_t(v));
      return Couper(e.Nom.Lire() + " (" + e.Ville.Lire() + ")", 35);
    }
    case 14: {
      std::string texte;
      DonnerLibelleOrigine(uint8_t(v), texte);
      return texte;
    }
    default: return {};
  }
}

}  // namespace

bool DoitRemplirEtapesFicheEleve(int32_t periode, int32_t periodeEtapes) {
  if (periode == periodeEtapes) return false;
  // The comparison is with the period of the last filling. Going from 2 to 3 changes phase and
  // refills; going from 2 to 4 stays in the first phase, so the items and the chosen step are
  // kept. The test <= 1 covers both a fresh state (0) and a filling made for the first trimester.
  return periodeEtapes <= 1 || periode == 1 || ((periode == 6) != (periodeEtapes == 6)) ||
         (PremierePhase(periode) && PhaseFinale(periodeEtapes)) || (PhaseFinale(periode) && PremierePhase(periodeEtapes));
}

void RemplirEtapesFicheEleve(TEtapesFicheEleve& etapes, int32_t periode, uint8_t mode) {
  etapes.Etapes.clear();
  etapes.Textes.clear();
  // Set before the early return, so that the empty filling of period 1 also counts as done.
  etapes.PeriodeEtapes = periode;
  if (periode == 1) {
    PremiereEtapeChoisie = 0;
    return;
  }
  // The two phases take label variant 1 and replace the caller's mode by 0; the year takes variant
  // 0 with the mode received.
  int32_t variante = 1;
  if (PremierePhase(periode)) {
    etapes.Etapes = {1, 3};
    mode = 0;
  } else if (PhaseFinale(periode)) {
    etapes.Etapes = {2, 4, 5, 6};
    mode = 0;
  } else {
    etapes.Etapes = {1, 3, 2, 4, 5, 6};
    variante = 0;
  }
  // Textes follows the order of Etapes, which is not numeric for the year: an item's index in the
  // combo is what finds its step later.
  for (const uint8_t etape : etapes.Etapes) {
    std::string texte;
    DonnerLibelleEtapeOrientation(etape, variante, mode, texte);
    etapes.Textes.push_back(texte);
  }
  ChoisirEtapeFicheEleve(etapes, 0);
}

void ChoisirEtapeFicheEleve(const TEtapesFicheEleve& etapes, int32_t index) {
  // After a filling for period 3, index 1 chooses step 4; an index of -1, or an empty list,
  // chooses 0.
  PremiereEtapeChoisie = index >= 0 && size_t(index) < etapes.Etapes.size() ? etapes.Etapes[size_t(index)] : 0;
  SecondeEtapeChoisie = 0;
}

std::vector<uint32_t> DonnerElevesClassesStat(const std::vector<uint32_t>& classes) {
  const double debut = ParametresBase().DebutAnneeScolaire, fin = debut + 364;
  std::vector<uint32_t> eleves;
  for (const uint32_t classe : classes)
    ParcourirElevesDeClasse(classe, false, debut, fin, [&] {
      const uint32_t eleve = TableEleve().NumeroCourant();
      // A pupil who moved from one class to another during the year can be met in both; this test
      // keeps the pupil under the last one, even when the first is the only class asked for.
      if (DonnerDerniereClasseDeEleve(eleve, debut, fin) == classe) eleves.push_back(eleve);
      return false;
    });
  // std::unique removes only neighbouring duplicates, so the sort must come first.
  std::sort(eleves.begin(), eleves.end());
  eleves.erase(std::unique(eleves.begin(), eleves.end()), eleves.end());
  return eleves;
}

std::vector<uint32_t> DonnerElevesProfesseursStat(const std::vector<uint32_t>& professeurs) {
  const double debut = ParametresBase().DebutAnneeScolaire, fin = debut + 364;
  std::vector<uint32_t> eleves;
  for (const uint32_t professeur : professeurs)
    for (const uint32_t service : ListerServicesDeProfesseur(professeur))
      ParcourirElevesDuService(service, debut, fin, [&eleves] {
        eleves.push_back(TableEleve().NumeroCourant());
        return false;
      });
  // A student met in two services of one teacher, or shared by two teachers, is in the list
  // several times until here.
  std::sort(eleves.begin(), eleves.end());
  eleves.erase(std::unique(eleves.begin(), eleves.end()), eleves.end());
  return eleves;
}

TCelluleStat DonnerCelluleStat(const TLigneStatOrientation& l, int32_t colonne) {
  if (colonne < 0 || colonne >= COLONNES_MODELE_ORIENTATION) return {};
  const int32_t v = l.Valeurs[colonne];
  // A row without a student of its own shows its count in the student column, for example "12"
  // aligned right. This must precede the general test for 0 below, which would leave the cell
  // empty.
  if (colonne == 5 && v == 0) return {std::to_string(l.Effectif), TAlignementStat::Droite};
  if (colonne == 6) {
    if (v == 0) return {{}, TAlignementStat::Centre};
    return {v == 1 ? TexteCleVersEcran("EcnAffStatOrientationClasseM", "M")
                   : TexteCleVersEcran("EcnAffStatOrientationClasseF", "F"),
            TAlignementStat::Centre};
  }
  if (v == 0) return {};
  return {TexteBaseVersEcran(TexteBase(l, colonne)), TAlignementStat::Gauche};
}

std::string DonnerTextePourcentageStat(const TLigneStatOrientation& l) {
  // Written as a negation so that a value that is not a number also gives an empty text.
  if (!(l.Pourcentage > 0)) return {};
  return TexteNombreRegional(l.Pourcentage, 1);
}

TCouleursCelluleStat DonnerCouleursCelluleStat(int32_t niveau, int32_t c, int32_t s, bool pourcentage, TColor fondListe) {
  constexpr TColor bleu = RGB(0, 64, 128), vert = RGB(128, 191, 187), cyan = RGB(193, 255, 255);
  // Outside the percentage list, a row of level n greys its first n - 1 columns: column 0 at level
  // 2, columns 0 and 1 at level 3, columns 0 to 2 for a detail row. The tests on s lift the
  // greying: at level 2 when the student is criterion 3, at level 3 when it is criterion 2, and in
  // detail rows when it is any of the three.
  switch (niveau) {
    case 1: return {clWhite, bleu};
    case 2: return pourcentage || c > 0 || s == 3 ? TCouleursCelluleStat{clBlack, vert} : TCouleursCelluleStat{clGray, clWhite};
    case 3: return !pourcentage && c <= 1 && s != 2 ? TCouleursCelluleStat{clGray, clWhite} : TCouleursCelluleStat{clBlack, cyan};
    default:
      return pourcentage || c > 2 || (s >= 1 && s <= 3) ? TCouleursCelluleStat{clBlack, clWhite}
                                                       : TCouleursCelluleStat{clGray, fondListe};
  }
}

bool CopierLargeursColonnesStat(TArticleModeleOrientation& modele, const int32_t (&largeurs)[COLONNES_MODELE_ORIENTATION],
                                int32_t classeTaille) {
  if (classeTaille < 1 || classeTaille > TAILLES_MODELE_ORIENTATION) return false;
  // Size classes count from 1 and the array from 0: class 3 is written at index 2. Only the
  // structure passed in changes.
  for (int32_t c = 0; c < COLONNES_MODELE_ORIENTATION; ++c) modele.Largeurs[c][classeTaille - 1] = largeurs[c];
  return true;
}

std::vector<std::string> DonnerBoutonsNiveauStat(int32_t s) {
  std::vector<std::string> boutons;
  // With s = 0 the result is Niv1, Niv2, Niv3, Niv4; with 1 it is empty; with 2, Niv1 and Niv2Bis;
  // with 3, Niv1, Niv2 and Niv3Bis. The student's level thus closes the list, with a Bis button
  // when it is 2 or 3.
  if (s != 1) boutons.push_back("BtnStatNiv1");
  if (s == 2) boutons.push_back("BtnStatNiv2Bis");
  if (s != 1 && s != 2) boutons.push_back("BtnStatNiv2");
  if (s == 3) boutons.push_back("BtnStatNiv3Bis");
  if (s < 1 || s > 3) {
    boutons.push_back("BtnStatNiv3");
    boutons.push_back("BtnStatNiv4");
  }
  return boutons;
}

}  // namespace korvale
