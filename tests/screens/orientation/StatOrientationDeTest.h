#pragma once
// The orientation statistics' set-up: the whole domain over a new base, classes of the level
// "3EME", two orientations, a zone, and helpers that make a student with orientation rows and
// an orientation model showing chosen columns first. The chosen steps are cleared after each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "domain/orientation/KorModeleOrientation.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorOrientationEleve.h"
#include "domain/orientation/KorZone.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorNiveau.h"
#include "screens/orientation/EcnAffStatOrientationClasse.h"
#include "screens/orientation/EcnChoixOrientation.h"
#include "screens/orientation/KorAffStatOrientation.h"
#include "tests/domain/orientation/OrientationDeTest.h"

namespace korvale::essai {

class StatOrientationDeTest : public OrientationDeTest {
 protected:
  void SetUp() override {
    OrientationDeTest::SetUp();
    PremiereEtapeChoisie = SecondeEtapeChoisie = 0;
    ProfondeurStat = 1;
    troisieme = DonnerReferenceNiveauDeNom("3EME");
    ASSERT_NE(troisieme, 0u);
    for (const char* nom : {"3A", "3B"}) classes.push_back(Classe(nom, 1));
    ASSERT_TRUE(CreerOrientation("2GT", 2));
    seconde = TableOrientation().NumeroCourant();
    ASSERT_TRUE(CreerOrientation("CAP", 1));
    cap = TableOrientation().NumeroCourant();
    ASSERT_TRUE(CreerZone("NORD"));
    nord = TableZone().NumeroCourant();
  }
  void TearDown() override {
    PremiereEtapeChoisie = SecondeEtapeChoisie = 0;
    ProfondeurStat = 1;
    ModeleStatCourant = 1;
    ChoixListeStat = 0;
    contexte.reset();
    OrientationDeTest::TearDown();
  }
  uint32_t Classe(const std::string& nom, uint8_t notation) {
    if (!CreerClasse(nom)) return 0;
    const uint32_t classe = TableClasse().NumeroCourant();
    TableClasse().SurReference(classe, [this, notation] {
      if (ClasseCourante().Niveau != troisieme) ModifierNiveauClasse(troisieme);
      return ModifierNotationClasse(notation);
    });
    return classe;
  }
  // A student of a class (index in `classes`), of sex `sexe` (1 girl), with a row of each
  // (kind, rank) stating `orientation` and, when `zone`, the zone.
  struct TRang {
    uint8_t genre;
    int32_t rang;
  };
  uint32_t Eleve(const std::string& nom, size_t classe, uint8_t sexe, const std::vector<TRang>& rangs,
                 uint32_t orientation, bool zone = true) {
    TArticleEleve a;
    InitialiserArticleEleve(a);
    a.Nom.Ecrire(nom);
    a.Prenom.Ecrire("Lou");
    a.DateNaissance = 40000;
    a.Sexe = sexe;
    if (!TableEleve().Creer(OctetsArticle(a))) return 0;
    const uint32_t eleve = TableEleve().NumeroCourant();
    const double debut = ParametresBase().DebutAnneeScolaire;
    if (!AffecterEleveAClasse(eleve, classes.at(classe), debut, debut + 364)) return 0;
    for (const TRang& r : rangs) {
      if (!CreerOrientationEleve(eleve, r.genre, r.rang, OOE_Korvale)) return 0;
      TArticleOrientationEleve o = OrientationEleveCourante();
      o.Orientation = orientation;
      o.Zone = zone ? nord : 0;
      if (!ModifierOrientationEleveCourante(o)) return 0;
    }
    eleves.push_back(eleve);
    return eleve;
  }
  // A model showing `colonnes` with the display orders 1, 2 ..., every other column hidden and
  // ranked after them in column order; the model current.
  void Modele(const std::vector<int32_t>& colonnes) {
    if (!RechercherModeleOrientationParLibelle("ESSAI")) {
      ASSERT_TRUE(CreerModeleOrientation("ESSAI"));
    }
    TArticleModeleOrientation m = ModeleOrientationCourant();
    uint32_t rang = 1;
    for (const int32_t c : colonnes) {
      m.Rangs[c] = rang++;
      m.Visibles[c] = 1;
    }
    for (int32_t c = 0; c < COLONNES_MODELE_ORIENTATION; ++c) {
      if (std::find(colonnes.begin(), colonnes.end(), c) != colonnes.end()) continue;
      m.Rangs[c] = rang++;
      m.Visibles[c] = 0;
    }
    ASSERT_TRUE(ModifierModeleOrientationCourant(m));
    ModeleStatCourant = TableModeleOrientation().NumeroCourant();
  }
  void Calculer(bool deuxEtapes = false) {
    contexte = std::make_unique<TContexteStatOrientation>();
    CalculerStatistiquesOrientation(*contexte, eleves, deuxEtapes);
  }
  // The rows of a step in display order: level, keys (low 32 bits), count, shown.
  struct TVue {
    int32_t niveau, cle1, cle2, cle3, cle4, effectif;
    bool visible;
    uint32_t numero;
  };
  std::vector<TVue> Lignes(uint8_t etape, bool seulementVisibles = false) {
    std::vector<TVue> vues;
    ParcourirLignesStat(
        *contexte,
        [&] {
          const TLigneStatOrientation& l = LigneStatCourante(*contexte);
          vues.push_back({NiveauLigneStat(l), int32_t(l.Cle1), int32_t(l.Cle2), int32_t(l.Cle3), int32_t(l.Cle4),
                          l.Effectif, l.Visible == 1, DonnerNumeroCourantXi(contexte->Table)});
          return false;
        },
        seulementVisibles, 0, etape);
    return vues;
  }
  std::vector<int32_t> NiveauxVisibles(uint8_t etape) {
    std::vector<int32_t> niveaux;
    for (const TVue& v : Lignes(etape, true)) niveaux.push_back(v.niveau);
    return niveaux;
  }

  uint32_t troisieme = 0, seconde = 0, cap = 0, nord = 0;
  std::vector<uint32_t> classes, eleves;
  std::unique_ptr<TContexteStatOrientation> contexte;
};

}  // namespace korvale::essai
