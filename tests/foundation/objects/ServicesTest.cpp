#include "foundation/objects/ServicesApplication.h"

#include <gtest/gtest.h>

#include <thread>

#include "foundation/objects/Exception.h"
#include "foundation/objects/Fondation.h"
#include "foundation/objects/ObjetEvent.h"
#include "foundation/objects/ObjetTemporaire.h"
#include "foundation/objects/RamasseMiettes.h"

namespace korvale {

// Records the events it receives; answers `continuer`.
class TEcouteur : public TObjetAbonne {
  KORVALE_CLASSE(TEcouteur, TObjetAbonne)
  explicit TEcouteur(std::vector<std::pair<TypeEventId, int>>* journal, int numero, bool continuer = true)
      : journal_(journal), numero_(numero), continuer_(continuer) {}
  bool TraiterEvenement(TObject*, TypeEventId id, void*) override {
    journal_->emplace_back(id, numero_);
    return continuer_;
  }
  std::vector<std::pair<TypeEventId, int>>* journal_;
  int numero_;
  bool continuer_;
};

// Counts its runs; may raise or re-enter.
class TServiceEssai : public TServiceInterfaces {
  KORVALE_CLASSE(TServiceEssai, TServiceInterfaces)
  using TServiceInterfaces::TServiceInterfaces;
  int executions = 0;
  bool lever = false;
  TObject* resultatReentrant = reinterpret_cast<TObject*>(1);

 protected:
  TObject* Traiter() override {
    ++executions;
    resultatReentrant = Executer();
    if (lever) throw Exception("panne");
    return nullptr;
  }
};

class TTemporaireEssai : public TObjetTemporaire {
  KORVALE_CLASSE(TTemporaireEssai, TObjetTemporaire)
  TTemporaireEssai(bool temporaire, int* liberes, bool detruireAZero = false)
      : TObjetTemporaire(temporaire, nullptr, detruireAZero), liberes_(liberes) {}
  ~TTemporaireEssai() override { ++*liberes_; }
  int* liberes_;
};

namespace {

TEST(ObjetEvent, ListsAndSubscriptions) {
  EXPECT_EQ(ReunirListesEventId({3, 5}, {5, 7}), (TypeListeEventId{3, 5, 7}));
  EXPECT_TRUE(ListesEventIdEgales({1, 2}, {2, 1}));
  EXPECT_TRUE(ListesEventIdEgales({1, 1}, {1, 2}));  // as defined: elements of the first in the second
  EXPECT_FALSE(ListesEventIdEgales({1, 2}, {1, 1}));
  const TypeEventId a = TObjetAbonnant::DonnerNouvelEventId();
  EXPECT_EQ(TObjetAbonnant::DonnerNouvelEventId(), a + 1);

  TObjetAbonnant editeur(false, nullptr, false);
  std::vector<std::pair<TypeEventId, int>> journal;
  TEcouteur s(&journal, 1);
  editeur.Desabonner(&s);  // never subscribed: nothing
  editeur.PublierEvenement(3, nullptr);  // no subscriptions: nothing
  editeur.Abonner(&s, {3, 5});
  editeur.Abonner(&s, {5, 7});
  EXPECT_EQ(editeur.Abonnements(&s), (TypeListeEventId{3, 5, 7}));
  editeur.Desabonner(&s);
  EXPECT_TRUE(editeur.Abonnements(&s).empty());

  s.SAbonnerA(&editeur, {-1});
  editeur.PublierEvenement(9, nullptr);
  EXPECT_EQ(journal.size(), 1u);
  editeur.Abonner(&s, {4});  // replaces the all-events list
  EXPECT_EQ(editeur.Abonnements(&s), (TypeListeEventId{4}));
  editeur.Abonner(&s, {-1});  // particular ones and -1: not the all-events list
  editeur.PublierEvenement(9, nullptr);
  EXPECT_EQ(journal.size(), 1u);
  s.SeDesabonnerDe(&editeur);
}

TEST(ObjetEvent, SubscriberAnsweringFalseStopsThePublication) {
  TObjetAbonnant editeur(false, nullptr, false);
  std::vector<std::pair<TypeEventId, int>> journal;
  // Identity order decides: the stopping subscriber is the one of lower address.
  TEcouteur ecouteurs[2] = {TEcouteur(&journal, 1, false), TEcouteur(&journal, 2)};
  for (auto& e : ecouteurs) editeur.Abonner(&e, {6});
  editeur.PublierEvenement(6, nullptr);
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0].second, 1);
  for (auto& e : ecouteurs) editeur.Desabonner(&e);
}

TEST(ServicesApplication, RegistrationRunsAndEvents) {
  InitialiserFondation();
  auto* service = new TServiceEssai("essai", nullptr);
  std::vector<std::pair<TypeEventId, int>> journal;
  TEcouteur ecouteur(&journal, 1);
  service->Abonner(&ecouteur, {EventServiceActiviteChangee});

  EXPECT_TRUE(TServicesApplication::AjouterService(service, 1, false, 2));
  EXPECT_FALSE(TServicesApplication::AjouterService(service, 1, false, 0));  // moved, not added
  TServicesApplication::ExecuterServices(1);
  EXPECT_EQ(service->executions, 0);  // inactive: skipped
  service->DefinirActif(true);
  TServicesApplication::ExecuterServices(0);
  EXPECT_EQ(service->executions, 0);
  TServicesApplication::ExecuterServices(1);
  EXPECT_EQ(service->executions, 1);
  EXPECT_EQ(service->resultatReentrant, nullptr);  // re-entry answers none

  service->lever = true;
  EXPECT_THROW(TServicesApplication::ExecuterServices(1), Exception);
  service->lever = false;
  TServicesApplication::ExecuterServices(1);  // not left running
  EXPECT_EQ(service->executions, 3);

  journal.clear();
  service->DefinirDesactivationAutomatique(true);
  service->Executer();
  EXPECT_FALSE(service->EstActif());
  EXPECT_EQ(journal.size(), 1u);  // one change of activity
  EXPECT_TRUE(TServicesApplication::RetirerService(service));
  EXPECT_FALSE(TServicesApplication::RetirerService(service));
  service->Desabonner(&ecouteur);
  service->Free();
}

TEST(ServicesApplication, PerThreadStores) {
  auto* stockage = new TStockageObjetsParThread(nullptr, true);
  TObject* ici = stockage->DonnerDonnees();
  EXPECT_EQ(stockage->DonnerDonnees(), ici);
  TObject* ailleurs = nullptr;
  std::thread([&] { ailleurs = stockage->DonnerDonnees(); }).join();
  EXPECT_NE(ailleurs, ici);
  EXPECT_EQ(stockage->NombreThreads(), 2);
  stockage->Nettoyer();  // the ended thread's list is taken over
  EXPECT_EQ(stockage->NombreThreads(), 1);
  stockage->Free();
}

TEST(RamasseMiettes, OneIdleTurnFreesTemporaryObjects) {
  InitialiserFondation();
  ExecuterRamasseMiettes();
  int liberes = 0;
  new TTemporaireEssai(true, &liberes);
  auto* garde = new TTemporaireEssai(true, &liberes);
  auto* deux = new TTemporaireEssai(true, &liberes);
  deux->DefinirTemporaire(true);  // registered once
  EXPECT_EQ(NombreObjetsTemporaires(), 3);
  garde->DefinirTemporaire(false);  // kept by its holder
  auto* libere = new TTemporaireEssai(true, &liberes);
  libere->Free();  // freeing one explicitly takes it out
  EXPECT_EQ(liberes, 1);
  TServicesApplication::ExecuterServices(0);
  EXPECT_EQ(liberes, 3);
  EXPECT_EQ(NombreObjetsTemporaires(), 0);
  EXPECT_FALSE(garde->EstTemporaire());
  garde->Free();
  EXPECT_EQ(liberes, 4);

  // A destroy-at-zero temporary object counted by nobody is freed once.
  Creer<TTemporaireEssai>(true, &liberes, true);
  TServicesApplication::ExecuterServices(0);
  EXPECT_EQ(liberes, 5);
}

TEST(RamasseMiettes, ObjectsOfAnEndedThreadAreTakenOver) {
  InitialiserFondation();
  int liberes = 0;
  std::thread([&] { new TTemporaireEssai(true, &liberes); }).join();
  EXPECT_EQ(liberes, 0);
  TServicesApplication::ExecuterServices(0);
  EXPECT_EQ(liberes, 1);
}

TEST(RamasseMiettes, FinalisedWithOneLastCollection) {
  InitialiserFondation();
  int liberes = 0;
  new TTemporaireEssai(true, &liberes);
  FinaliserClasses();
  EXPECT_EQ(liberes, 1);
  EXPECT_FALSE(TSingletonRamasseMiettes::DonnerService(false));
  new TTemporaireEssai(true, &liberes);  // a later use creates it again
  ExecuterRamasseMiettes();
  EXPECT_EQ(liberes, 2);
}

}  // namespace
}  // namespace korvale
