#include "domain/structure/KorEleveScolarite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "domain/structure/KorEleveIdentification.h"
#include "foundation/text/TranslateurCle.h"
#include "tests/domain/structure/EleveDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

using essai::Eleve;

// ---------------------------------------------------------------- identification

TEST_F(Eleve, IdentityNationalIdentifierAndRegistryNumbersFindTheirStudent) {
  TArticleEleve a = Modele("Martin", "Anne", 40000);
  a.INE.Ecrire("1234567890123");
  a.ELENOET = 77;
  a.CodeRNE.Ecrire("0750001A");
  Creer(a);
  Creer("Durand", "Paul");
  EXPECT_TRUE(RechercherEleveParIdentite("MARTIN", "anne", 40000));
  EXPECT_EQ(table->IdentCourant(), 1u);
  EXPECT_FALSE(RechercherEleveParIdentite("Martin", "Anne", 40001));
  EXPECT_TRUE(RechercherEleveParIdentifiantNational("1234567890123XY"));  // its first 13
  EXPECT_EQ(table->IdentCourant(), 1u);
  // Another base's records: by identity, then national identifier, then ELENOET and school.
  TTranslateurCle translateur;
  TArticleEleve autre = Modele("MARTIN", "ANNE", 40000);
  TrouverEleveCorrespondant(autre, 501, translateur);
  autre = Modele("Martin-Dupuis", "Anne", 40000);
  autre.INE.Ecrire("1234567890123");
  TrouverEleveCorrespondant(autre, 502, translateur);
  autre = Modele("Inconnu", "", 40000);
  autre.ELENOET = 77;
  autre.CodeRNE.Ecrire("0750001A");
  TrouverEleveCorrespondant(autre, 503, translateur);
  autre = Modele("Personne", "", 40000);
  TrouverEleveCorrespondant(autre, 504, translateur);
  const uint32_t anne = table->DonnerReference(1);
  for (uint32_t ident : {501u, 502u, 503u}) {
    uint32_t trouve = 0;
    EXPECT_TRUE(translateur.ChercherTraduction(".ELE", ident, trouve)) << ident;
    EXPECT_EQ(trouve, anne);
  }
  uint32_t rien = 0;
  EXPECT_FALSE(translateur.ChercherTraduction(".ELE", 504, rien));
}

TEST_F(Eleve, ARegistryIdentIsHeldByOneStudentAtMost) {
  Creer("Martin", "Anne");
  Creer("Durand", "Paul");
  const uint32_t a = table->DonnerReference(1), b = table->DonnerReference(2);
  AffecterIdentSconetEleve(1234, a);
  AffecterIdentSconetEleve(1234, b);
  EXPECT_EQ(Lire(1).IdentSconetT, -1);
  EXPECT_EQ(Lire(2).IdentSconetT, 1234);
  uint32_t detenteur = 0;
  EXPECT_TRUE(DonnerEleveDeIdentSconet(1234, detenteur));
  EXPECT_EQ(detenteur, b);
  AffecterIdentSconetEleve(-1, b);
  AffecterIdentSconetEleve(-1, a);
  EXPECT_EQ(Lire(1).IdentSconetT, -1);
  EXPECT_FALSE(DonnerEleveDeIdentSconet(1234, detenteur));
}

// ---------------------------------------------------------------- exit date

TEST_F(Eleve, AnExitDateIsNeverBeforeTheLastGradedAssignment) {
  const double dixMars = 46091, premierMars = 46082, vingtMars = 46101;
  ServicesEleve().DateDernierDevoirEleve.Installer("essai", [=](uint32_t) { return dixMars; });
  std::vector<std::pair<uint32_t, double>> clotures;
  ServicesEleve().CloturerAppartenancesEleve.Installer("essai", [&](uint32_t e, double d) { clotures.emplace_back(e, d); });
  TArticleEleve a = Modele("Martin", "Anne");
  a.MotifSortie = 3;  // no leaving-reason unit: kept as it stands
  Creer(a);
  std::vector<uint8_t> d(9, 0);
  octets_le::EcrireDouble(d.data(), premierMars);
  d[8] = 1;
  EXPECT_EQ(Requete(0x802A0208, 1, d), 1);
  EXPECT_EQ(Lire(1).DateSortie, dixMars);
  ASSERT_EQ(clotures.size(), 1u);
  EXPECT_EQ(clotures[0].second, dixMars);
  octets_le::EcrireDouble(d.data(), vingtMars);
  EXPECT_EQ(Requete(0x802A0208, 1, d), 1);
  EXPECT_EQ(Lire(1).DateSortie, vingtMars);
  EXPECT_EQ(Lire(1).MotifSortie, 3u);
  octets_le::EcrireDouble(d.data(), 0);
  EXPECT_EQ(Requete(0x802A0208, 1, d), 1);
  EXPECT_EQ(Lire(1).DateSortie, 0);
  EXPECT_EQ(Lire(1).MotifSortie, 0u);
  // On the server's own screens the user is asked; without an answer nothing changes.
  ASSERT_TRUE(RechercherEleve(1));
  EXPECT_EQ(ControlerDateSortieEleve(false, premierMars), -1);
  EXPECT_FALSE(ModifierDateSortieEleve(false, false, premierMars));
  EXPECT_EQ(Lire(1).DateSortie, 0);
  // The list form answers the students written.
  Creer("Durand", "Paul");
  EtatEnvoiDeTest envoi;
  std::vector<uint8_t> liste(9, 0);
  octets_le::EcrireDouble(liste.data(), vingtMars);
  const std::vector<uint8_t> idents = Liste({1, 2, 9});
  liste.insert(liste.end(), idents.begin(), idents.end());
  EXPECT_EQ(Requete(0x802A023B, 0, liste), 1);
  ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
  EXPECT_EQ(envoi.serveur.reponses[0].donnees.substr(1), std::string("\x02\0\0\0\x01\0\0\0\x02\0\0\0", 12));
  EXPECT_EQ(Lire(2).DateSortie, vingtMars);
}

// ---------------------------------------------------------------- the school year moves

// Class and group memberships as intervals of days, as the membership units keep them.
struct TAppartenances {
  struct TPeriode {
    uint32_t eleve, quoi;
    double debut, fin;
    bool operator==(const TPeriode&) const = default;
  };
  std::vector<TPeriode> classes, groupes;
  // Takes [debut, fin] of `eleve` out of `liste` (only `quoi` when given), cutting what overlaps.
  static void Retirer(std::vector<TPeriode>& liste, uint32_t eleve, double debut, double fin, uint32_t quoi = 0) {
    std::vector<TPeriode> reste;
    for (const TPeriode& p : liste) {
      if (p.eleve != eleve || (quoi != 0 && p.quoi != quoi) || p.fin < debut || p.debut > fin) {
        reste.push_back(p);
        continue;
      }
      if (p.debut < debut) reste.push_back({p.eleve, p.quoi, p.debut, debut - 1});
      if (p.fin > fin) reste.push_back({p.eleve, p.quoi, fin + 1, p.fin});
    }
    liste = reste;
  }
  void Installer() {
    TServicesEleve& s = ServicesEleve();
    s.AffecterEleveAClasse.Installer("essai", [this](uint32_t e, uint32_t c, double d, double f) {
      Retirer(classes, e, d, f);
      if (c != 0) classes.push_back({e, c, d, f});
      return true;
    });
    s.ClasseDeEleveALaDate.Installer("essai", [this](uint32_t e, double date) {
      for (const TPeriode& p : classes)
        if (p.eleve == e && p.debut <= date && date <= p.fin) return p.quoi;
      return 0u;
    });
    s.GroupesDeEleve.Installer("essai", [this](uint32_t e, double d, double f) {
      std::vector<uint32_t> v;
      for (const TPeriode& p : groupes)
        if (p.eleve == e && p.fin >= d && p.debut <= f && std::find(v.begin(), v.end(), p.quoi) == v.end())
          v.push_back(p.quoi);
      return v;
    });
    s.AffecterEleveAGroupe.Installer("essai", [this](uint32_t e, uint32_t g, double d, double f) {
      Retirer(groupes, e, d, f, g);
      groupes.push_back({e, g, d, f});
    });
    s.RetirerEleveDeGroupe.Installer("essai",
                                     [this](uint32_t e, uint32_t g, double d, double f) { Retirer(groupes, e, d, f, g); });
  }
  // What `eleve` is in at `date` (class, then groups).
  std::vector<uint32_t> A(uint32_t eleve, double date) const {
    std::vector<uint32_t> v{0};
    for (const TPeriode& p : classes)
      if (p.eleve == eleve && p.debut <= date && date <= p.fin) v[0] = p.quoi;
    for (const TPeriode& p : groupes)
      if (p.eleve == eleve && p.debut <= date && date <= p.fin) v.push_back(p.quoi);
    return v;
  }
};

TEST_F(Eleve, MovingTheYearsStartMovesEveryStudentsMemberships) {
  TAppartenances m;
  m.Installer();
  Creer("Martin", "Anne");
  const uint32_t e = table->DonnerReference(1);
  const double O = 46000;
  // Class 5 and group 9 from O to O + 100, class 6 and group 8 from O + 101 to O + 364.
  const auto remplir = [&] {
    m.classes = {{e, 5, O, O + 100}, {e, 6, O + 101, O + 364}};
    m.groupes = {{e, 9, O, O + 100}, {e, 8, O + 101, O + 364}};
  };
  // One week earlier: the new first week in class 5 and group 9; the old last week left.
  remplir();
  DeplacerAnneeScolaireEleves(O - 7, O);
  EXPECT_EQ(m.A(e, O - 7), (std::vector<uint32_t>{5, 9}));
  EXPECT_EQ(m.A(e, O - 1), (std::vector<uint32_t>{5, 9}));
  EXPECT_EQ(m.A(e, O + 357), (std::vector<uint32_t>{6, 8}));
  EXPECT_EQ(m.A(e, O + 358), (std::vector<uint32_t>{0}));
  EXPECT_EQ(m.A(e, O + 364), (std::vector<uint32_t>{0}));
  // One week later: the old first week left; the new last week in class 6 and group 8.
  remplir();
  DeplacerAnneeScolaireEleves(O + 7, O);
  EXPECT_EQ(m.A(e, O), (std::vector<uint32_t>{0}));
  EXPECT_EQ(m.A(e, O + 6), (std::vector<uint32_t>{0}));
  EXPECT_EQ(m.A(e, O + 7), (std::vector<uint32_t>{5, 9}));
  EXPECT_EQ(m.A(e, O + 365), (std::vector<uint32_t>{6, 8}));
  EXPECT_EQ(m.A(e, O + 371), (std::vector<uint32_t>{6, 8}));
  EXPECT_EQ(m.A(e, O + 372), (std::vector<uint32_t>{0}));
  // The same start: nothing.
  remplir();
  DeplacerAnneeScolaireEleves(O, O);
  EXPECT_EQ(m.classes.size(), 2u);
}

}  // namespace
}  // namespace korvale
