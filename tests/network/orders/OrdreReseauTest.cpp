/*
 * Takes network orders through their life: created, written as a request, read back by class name,
 * executed, and answered with a response that the sender reads into its own order. The request and
 * response modes select which parameters travel, and the stream starts with the class name, so a
 * class must be registered before it can be read. Other tests follow who frees the objects read
 * from a stream, and where an order runs given its interlocutor, its behaviour and its database.
 * Orders are freed by hand, while temporary objects wait for the collection run after each test.
 */
#include "network/orders/OrdreReseau.h"

#include <gtest/gtest.h>

#include <tuple>

#include "foundation/objects/Fondation.h"
#include "foundation/objects/ObjetTemporaire.h"
#include "foundation/text/BinaryFormatter.h"
#include "network/orders/FSModeReponse.h"
#include "network/orders/FSModeRequete.h"
#include "network/orders/Interlocuteur.h"
#include "network/orders/OrdreDeclencherException.h"
#include "tests/network/orders/OrdresTestCommun.h"

namespace korvale {

// Kept outside the unnamed namespace because OrdresTestCommun.h declares it for other test files,
// which could not link to it otherwise. The results of DonnerMetaInfo are dropped: the calls are
// made for their effect, which is to make the two test classes known by name to the reader.
void InitialiserOrdresDeTest() {
  InitialiserFondation();
  InitialiserOrdresReseau();
  TObjetSerialisable::DonnerMetaInfo(TOrdreTest::ClasseStatique());
  TObjetSerialisable::DonnerMetaInfo(TCommandeTest::ClasseStatique());
}

namespace {

// SetUp runs before each test, so the initialisation has to bear being repeated within one
// process. The collection in TearDown keeps the temporary objects of one test from being counted
// in the next.
class Ordres : public ::testing::Test {
 protected:
  void SetUp() override { InitialiserOrdresDeTest(); }
  void TearDown() override { ExecuterRamasseMiettes(); }
};

// The cast is unchecked: it relies on a TBinaryFormatter built without arguments writing to a
// memory stream.
std::string Octets(TBinaryFormatter& f) { return static_cast<TFluxMemoire*>(f.DonnerFlux())->Texte(); }

// The bytes of the class name then of the given parameters written whole, in that order.
std::string Attendu(TOrdreReseau* ordre, std::initializer_list<int32_t> indices) {
  TBinaryFormatter f;
  f.EcrireString(TSingletonMetaInfo::DonnerMetaInfoClasse(ordre->ClassType())->DonnerNom());
  // The parameters are written with the complete mode, not with the request or response mode under
  // test, so the expected bytes do not depend on the selection being checked.
  for (int32_t i : indices) TCustomFormatSerialisation::Ecrire(Mode<TFSComplet>(), ordre->DonnerParametre(i), f);
  return Octets(f);
}

// Returns an object the caller must free, or null if what was read is not a T, in which case it is
// freed here. An exception raised while reading passes through to the caller.
template <class T>
T* Relire(const std::string& octets, TModeSerialisation mode) {
  TBinaryFormatter f;
  f.DonnerFlux()->Ecrire(octets.data(), static_cast<int32_t>(octets.size()));
  // Writing leaves the position at the end of the stream, so it must go back to 0 before the read.
  f.DonnerFlux()->DefinirPosition(0);
  TObject* objet = f.LireObjetInstance(mode);
  auto* t = dynamic_cast<T*>(objet);
  if (!t) Free(objet);
  return t;
}

// A database whose locality is chosen at construction and which counts the openings and closings
// of notification grouping, so that a test can check that they come in pairs.
class TBaseFactice : public TObjetInterfacable, public virtual IBaseDeDonnees {
  KORVALE_CLASSE(TBaseFactice, TObjetInterfacable)
  explicit TBaseFactice(bool locale) : TObjetInterfacable(nullptr, true), locale_(locale) {}
  bool EstLocale() override { return locale_; }
  void CommencerGroupementNotifications() override { ++Debuts; }
  void TerminerGroupementNotifications() override { ++Fins; }
  int Debuts = 0, Fins = 0;

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override {
    // Its own interface is tried first; any other identifier falls back to the parent class, which
    // keeps the interfaces offered there reachable.
    return OffrirInterface<IBaseDeDonnees>(this, iid, sortie) || TObjetInterfacable::DonnerInterface(iid, sortie);
  }

 private:
  bool locale_;
};

TEST_F(Ordres, FreshOrdersAndCommands) {
  auto* ordre = Creer<TOrdreTest>(nullptr);
  EXPECT_TRUE(ordre->ReponseAttendue());
  EXPECT_EQ(ordre->ResultatTraiter(), nullptr);
  // Valeur has index 2, so two inherited parameters, 0 and 1, come before it.
  EXPECT_EQ(ordre->NombreParametres(), 3);
  EXPECT_EQ(ordre->Interlocuteur(), TGestionnaireInterlocuteurs::DonnerInterlocuteurParDefaut());
  auto* commande = Creer<TCommandeTest>(nullptr);
  EXPECT_FALSE(commande->ReponseAttendue());
  ordre->Free();
  commande->Free();
}

TEST_F(Ordres, RequestAndResponseFormsWriteTheirParametersOnly) {
  auto* ordre = Creer<TOrdreTest>(nullptr);
  ordre->DefinirValeur(1234);
  ordre->DefinirResultatTraiter(Creer<TErreur>("x"));
  TBinaryFormatter requete;
  requete.EcrireObjet(ordre, Mode<TFSModeRequete>());
  // The result was set just above and yet is absent from the request: it is parameter 1, which
  // travels in the response alone. Parameters 0 and 2 go the other way.
  EXPECT_EQ(Octets(requete), Attendu(ordre, {0, 2}));
  TBinaryFormatter reponse;
  reponse.EcrireObjet(ordre, Mode<TFSModeReponse>());
  EXPECT_EQ(Octets(reponse), Attendu(ordre, {1}));

  auto* exception = Creer<TOrdreDeclencherException>(Exception("e"), nullptr);
  TBinaryFormatter requeteE, reponseE;
  requeteE.EcrireObjet(exception, Mode<TFSModeRequete>());
  reponseE.EcrireObjet(exception, Mode<TFSModeReponse>());
  // The failure order's own parameters, 2 and 3, are written in both directions, so the error it
  // carries can be read from a request as well as from a response.
  EXPECT_EQ(Octets(requeteE), Attendu(exception, {0, 2, 3}));
  EXPECT_EQ(Octets(reponseE), Attendu(exception, {1, 2, 3}));
  ordre->Free();
  exception->Free();
}

TEST_F(Ordres, ARequestRunsWhereItIsReadAndItsResultComesBack) {
  auto* envoye = Creer<TOrdreTest>(nullptr);
  envoye->DefinirValeur(1);
  TBinaryFormatter requete;
  requete.EcrireObjet(envoye, Mode<TFSModeRequete>());

  auto* recu = Relire<TOrdreTest>(Octets(requete), Mode<TFSModeRequete>());
  ASSERT_TRUE(recu);
  EXPECT_EQ(recu->Valeur(), 1);
  EXPECT_TRUE(recu->ReponseAttendue());
  EXPECT_EQ(recu->ResultatTraiter(), nullptr);
  // The value 1 read from the request makes Traiter answer a TErreur "refus". Executer returns
  // that result and also keeps it in the order, from where the response takes it.
  TResultat* r = recu->Executer(Comportement<TComportementLocal>());
  ASSERT_TRUE(r);
  EXPECT_EQ(recu->ResultatTraiter(), r);

  TBinaryFormatter reponse;
  reponse.EcrireObjet(recu, Mode<TFSModeReponse>());
  reponse.DonnerFlux()->DefinirPosition(0);
  std::string nom;
  // LireReponse fills an order that already exists and expects the stream just after the class
  // name, so the name is consumed here first. It is in capitals on the wire.
  reponse.LireString(nom);
  EXPECT_EQ(nom, "TORDRETEST");
  envoye->LireReponse(reponse, Mode<TFSModeReponse>());
  ASSERT_TRUE(envoye->ResultatTraiter());
  EXPECT_EQ(envoye->ResultatTraiter()->DonnerMessage(), "refus");
  // The response carried the result alone, so the sender's own value is left as it was.
  EXPECT_EQ(envoye->Valeur(), 1);
  envoye->Free();
  recu->Free();
}

TEST_F(Ordres, AnUnknownClassIsNotCreated) {
  TBinaryFormatter f;
  // The name is well formed and followed by data, so the failure comes from the class not being
  // registered and not from a stream that ends too soon.
  f.EcrireString("TORDREINCONNU");
  f.EcrireBooleen(true);
  EXPECT_THROW(Relire<TOrdreReseau>(Octets(f), Mode<TFSModeRequete>()), Exception);
}

// One template stands for many order classes whose wire names do not follow the C++ name: each
// instance takes its name from its description.
template <class D>
class TOrdreEntiteEssai : public TRequeteReseau {
  // The name comes from D, so two instances of the template are two classes with two wire names,
  // although their C++ code is the same.
  KORVALE_CLASSE_NOMMEE(TOrdreEntiteEssai, TRequeteReseau, D::NomClasse)
  KORVALE_PROPRIETES(TOrdreEntiteEssai, TRequeteReseau, {"Ident", "Integer", tkInteger, nullptr, 2, true})
  using TRequeteReseau::TRequeteReseau;
  TResultat* Traiter() override { return nullptr; }
};
// A description needs nothing but NomClasse, the one member of D that the template uses.
struct TEssaiEleve {
  static constexpr const char* NomClasse = "TOrdreCreerEleve";
};
struct TEssaiGroupe {
  static constexpr const char* NomClasse = "TOrdreCreationDeGroupes";
};

TEST_F(Ordres, OneTemplateRegistersOrderClassesUnderTheirOwnWireNames) {
  using TEleve = TOrdreEntiteEssai<TEssaiEleve>;
  using TGroupe = TOrdreEntiteEssai<TEssaiGroupe>;
  // The shared initialisation does not know these instances: they must be registered here before
  // Relire can create them from their names.
  TObjetSerialisable::DonnerMetaInfo(TEleve::ClasseStatique());
  TObjetSerialisable::DonnerMetaInfo(TGroupe::ClasseStatique());
  EXPECT_STREQ(TEleve::ClasseStatique()->nom, "TOrdreCreerEleve");
  // The first element spells out the tuple type, from which the type of the whole list is deduced;
  // the second can then be a plain braced list. The class name keeps its case in ClasseStatique,
  // while the expected wire name is in capitals.
  for (auto [ordre, nom, classe] : {std::tuple<TOrdreReseau*, std::string, TClasse>{Creer<TEleve>(nullptr), "TORDRECREERELEVE", TEleve::ClasseStatique()},
                                    {Creer<TGroupe>(nullptr), "TORDRECREATIONDEGROUPES", TGroupe::ClasseStatique()}}) {
    ordre->EcrireParametreInteger(2, 77);
    TBinaryFormatter requete;
    requete.EcrireObjet(ordre, Mode<TFSModeRequete>());
    requete.DonnerFlux()->DefinirPosition(0);
    std::string ecrit;
    requete.LireString(ecrit);
    EXPECT_EQ(ecrit, nom);
    // Reading as the base TOrdreReseau accepts any order class, which leaves it to the ClassType
    // comparison to show that the right instance was created.
    TOrdreReseau* recu = Relire<TOrdreReseau>(Octets(requete), Mode<TFSModeRequete>());
    ASSERT_TRUE(recu) << nom;
    EXPECT_EQ(recu->ClassType(), classe);
    EXPECT_EQ(recu->LireParametreInteger(2), 77);
    recu->Free();
    ordre->Free();
  }
}

TEST_F(Ordres, TheFailureOrderCarriesClassAndMessage) {
  auto* porteur = Creer<TOrdreDeclencherException>(Exception("boom"), nullptr);
  EXPECT_FALSE(porteur->ReponseAttendue());
  // A plain Exception has no form that can be serialised, so the order carries just an error whose
  // message joins class and text: "Exception" and "boom" give "Exception : boom". An EResultat,
  // further down, gives a non-null value here.
  EXPECT_EQ(porteur->ExceptionSerialisable(), nullptr);
  ASSERT_TRUE(porteur->DonnerErreur());
  EXPECT_EQ(porteur->DonnerErreur()->DonnerMessage(), "Exception : boom");

  TBinaryFormatter f;
  f.EcrireObjet(porteur, Mode<TFSModeReponse>());
  auto* lu = Relire<TOrdreDeclencherException>(Octets(f), Mode<TFSModeReponse>());
  ASSERT_TRUE(lu);
  ASSERT_TRUE(lu->DonnerErreur());
  EXPECT_EQ(lu->DonnerErreur()->DonnerMessage(), "Exception : boom");
  try {
    // Executing the order that was read raises the carried error again on this side, as an
    // EResultat whatever the class of the first exception. ADD_FAILURE is reached if nothing is
    // thrown.
    lu->Executer(Comportement<TComportementLocal>());
    ADD_FAILURE() << "no error raised";
  } catch (const EResultat& e) {
    EXPECT_EQ(e.Message(), "Exception : boom");
  }
  // A result-carrying exception travels and gives its result.
  auto* avecResultat = Creer<TOrdreDeclencherException>(EResultat(IPtr<IResultat>(Creer<TErreur>("dedans"))), nullptr);
  ASSERT_TRUE(avecResultat->ExceptionSerialisable());
  TBinaryFormatter g;
  g.EcrireObjet(avecResultat, Mode<TFSModeReponse>());
  auto* lu2 = Relire<TOrdreDeclencherException>(Octets(g), Mode<TFSModeReponse>());
  ASSERT_TRUE(lu2);
  ASSERT_TRUE(lu2->ExceptionSerialisable());
  EXPECT_EQ(lu2->DonnerErreur()->DonnerMessage(), "EResultat : dedans");
  for (TObject* o : {static_cast<TObject*>(porteur), static_cast<TObject*>(lu), static_cast<TObject*>(avecResultat),
                     static_cast<TObject*>(lu2)})
    o->Free();
}

// `octets` read as a request whole, then cut by one byte (that read fails): `verifier` is given
// the order of the whole read; each time exactly one object is then left to the collection.
template <class T, class Verifier>
void RelireEntierPuisCoupe(const std::string& octets, Verifier verifier) {
  // The second pass drops the last byte, so the read fails as late as it can, once the earlier
  // parameters have been read.
  for (size_t taille : {octets.size(), octets.size() - 1}) {
    // The count must start from zero for the 1 expected below to belong to this pass alone. A
    // failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(NombreObjetsTemporaires(), 0);
    T* lu = nullptr;
    try {
      // On the cut pass the exception comes before the assignment, so lu stays null and `verifier`
      // is not called.
      lu = Relire<T>(octets.substr(0, taille), Mode<TFSModeRequete>());
    } catch (const Exception&) {
    }
    EXPECT_EQ(lu != nullptr, taille == octets.size());
    if (lu != nullptr) verifier(*lu);
    // The order is freed before counting, so the object still counted is one that the order did
    // not free.
    Free(lu);
    EXPECT_EQ(NombreObjetsTemporaires(), 1) << taille << " bytes";
    // Empties the collection so that the next pass meets its zero count.
    ExecuterRamasseMiettes();
  }
}

// A sender may mark the error it carries as not temporary; read, it still goes to the
// collection, whether the order is read whole or fails after its error (nobody else frees it).
TEST_F(Ordres, AReadFailureOrderLeavesItsErrorToTheCollection) {
  // Clears what came before, since the helper starts by requiring that no temporary object is
  // left.
  ExecuterRamasseMiettes();
  auto* porteur = Creer<TOrdreDeclencherException>(Exception("boom"), nullptr);
  porteur->ErreurPourException()->DefinirTemporaire(false);
  TBinaryFormatter f;
  f.EcrireObjet(porteur, Mode<TFSModeRequete>());
  // The pointer is taken before the order is freed. Being no longer temporary, the error is not
  // for the collection, and the order does not free it either, so it is freed by hand.
  TErreur* erreur = porteur->ErreurPourException();
  porteur->Free();
  erreur->Free();
  // The error, and nothing else, is left to the collection.
  RelireEntierPuisCoupe<TOrdreDeclencherException>(Octets(f), [](TOrdreDeclencherException& ordre) {
    ASSERT_TRUE(ordre.ErreurPourException());
    EXPECT_TRUE(ordre.ErreurPourException()->EstTemporaire());
  });
}

// An order whose request carries an object (parameter 2) and a second one after it (3), sent as
// none: a stream cut there fails on its class name.
class TOrdreObjetEssai : public TRequeteReseau {
  // Parameter 3 is never given a value, so it is written as an absent object after the real one.
  // The byte cut by the helper thus falls in parameter 3, once the object of parameter 2 has been
  // built.
  KORVALE_CLASSE(TOrdreObjetEssai, TRequeteReseau)
  KORVALE_PROPRIETES(TOrdreObjetEssai, TRequeteReseau,
                     {"Objet", "TResultat", tkClass, TResultat::ClasseStatique(), 2, true},
                     {"Suite", "TResultat", tkClass, TResultat::ClasseStatique(), 3, true})
  using TRequeteReseau::TRequeteReseau;
  TResultat* Traiter() override { return nullptr; }
};

// The object of a request read from a stream belongs to nobody where it is read (the order never
// frees what it holds), even when the sender's was not temporary: it goes to the collection,
// whether the read ends or fails after it, and stays whole until then.
TEST_F(Ordres, TheObjectsOfARequestReadGoToTheCollection) {
  TObjetSerialisable::DonnerMetaInfo(TOrdreObjetEssai::ClasseStatique());
  ExecuterRamasseMiettes();
  auto* envoye = Creer<TOrdreObjetEssai>(nullptr);
  TErreur* objet = Creer<TErreur>("liste");
  // Marks the sender's object as not temporary, so that EstTemporaire being true on the object
  // read shows that the reading side decided it.
  objet->DefinirTemporaire(false);
  envoye->EcrireParametreObjet(2, objet);
  TBinaryFormatter f;
  f.EcrireObjet(envoye, Mode<TFSModeRequete>());
  // Freeing the order leaves its object alive, which is why the object is freed separately on the
  // next line.
  envoye->Free();
  objet->Free();
  // The object, and nothing else, is left to the collection.
  RelireEntierPuisCoupe<TOrdreObjetEssai>(Octets(f), [](TOrdreObjetEssai& recu) {
    auto* lu = dynamic_cast<TErreur*>(recu.LireParametreObjet(2));
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(lu->DonnerMessage(), "liste");
    EXPECT_TRUE(lu->EstTemporaire());
    EXPECT_EQ(recu.LireParametreObjet(3), nullptr);
  });
}

// A network interlocutor's component, counting what it is asked to send.
class TComposantFactice : public TObjetInterfacable, public virtual IInterlocuteurReseau {
  // Stands in for the transport: it records the last destination and counts calls without sending
  // anything. Actif drives TCP alone, UDP being always reported inactive.
  KORVALE_CLASSE(TComposantFactice, TObjetInterfacable)
  TResultat* EnvoyerOrdreReseauSynchrone(const TDestinataire& d, TOrdreReseau*) override {
    Derniere = d;
    ++Synchrones;
    // A non-null result lets the test see that a synchronous call hands back what the component
    // returned.
    return Creer<TErreur>("distant");
  }
  int32_t EnvoyerOrdreReseauAsynchrone(const TDestinataire& d, TOrdreReseau*) override {
    Derniere = d;
    ++Asynchrones;
    return 0;
  }
  bool EstActifUdp() override { return false; }
  bool EstActifTcp() override { return Actif; }
  bool Actif = false;
  int Synchrones = 0, Asynchrones = 0;
  // 99 is none of the kinds (0, 1, 2) or connections (7) the test expects, so a destination that
  // was never set cannot pass for a right one.
  TDestinataire Derniere{99, 99};

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override {
    return OffrirInterface<IInterlocuteurReseau>(this, iid, sortie) || TObjetInterfacable::DonnerInterface(iid, sortie);
  }
};

TEST_F(Ordres, BehavioursAndInterlocutors) {
  // Local behaviour given something that is not an order.
  auto* erreur = Creer<TErreur>("x");
  // An object of the wrong class is reported through a returned result and not by an exception.
  TResultat* r = Comportement<TComportementLocal>()->Executer(erreur, nullptr);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->DonnerMessage(), "L'objet de classe TErreur n'est pas un TOrdreReseau");
  // Asynchronous behaviour with the local interlocutor.
  auto* ordre = Creer<TOrdreTest>(nullptr);
  r = ordre->Executer(Comportement<TComportementAsynchrone>());
  ASSERT_TRUE(r);
  // The accented letters are single bytes (E9), as the message is not in UTF-8. The refusal is
  // again a result, and the order's treatment has not run.
  EXPECT_EQ(r->DonnerMessage(),
            "Le comportement client serveur TComportementAsynchrone n'est pas impl\xE9ment\xE9 par la classe TInterlocuteurLocal");
  EXPECT_EQ(ordre->Traitements, 0);

  // Logged clients with an inactive component: nothing sent, empty result.
  TComposantFactice composant;
  auto* logues = Creer<TInterlocuteurClientsLogues>(static_cast<IInterface*>(&composant));
  auto* notice = Creer<TCommandeTest>(logues);
  EXPECT_EQ(notice->Executer(), nullptr);
  EXPECT_EQ(composant.Asynchrones, 0);
  composant.Actif = true;
  // A null result does not tell whether anything was sent: it is the same with the component
  // inactive and active. The counter makes the difference, going from 0 to 1.
  EXPECT_EQ(notice->Executer(), nullptr);
  EXPECT_EQ(composant.Asynchrones, 1);
  // The kind in the destination depends on the interlocutor: 1 for logged clients, 0 for connected
  // ones, 2 for a single client, where Connexion gives the one aimed at (7).
  EXPECT_EQ(composant.Derniere.Genre, 1);
  auto* connectes = Creer<TInterlocuteurClientsConnectes>(static_cast<IInterface*>(&composant));
  EXPECT_EQ(connectes->ExecuterAsynchrone(notice), 0);
  EXPECT_EQ(composant.Derniere.Genre, 0);
  auto* un = Creer<TInterlocuteurUnClient>(Comportement<TComportementAsynchrone>(), static_cast<IInterface*>(&composant), 7u);
  // The interlocutor was built with the asynchronous behaviour, but calling ExecuterSynchrone
  // directly takes the synchronous path and returns the component's result.
  ASSERT_TRUE(un->ExecuterSynchrone(ordre));
  EXPECT_EQ(composant.Derniere.Connexion, 7u);
  EXPECT_EQ(composant.Derniere.Genre, 2);
  EXPECT_EQ(composant.Synchrones, 1);

  // A request on a local base runs here even when addressed to remote clients.
  auto* requete = Creer<TOrdreTest>(logues);
  EXPECT_EQ(requete->Executer(), nullptr);
  // Without a database the order follows its remote interlocutor and is not treated here. Once
  // Base holds a local database, the same call runs it in place and Traitements goes to 1.
  EXPECT_EQ(requete->Traitements, 0);
  auto* base = Creer<TBaseFactice>(true);
  requete->Base = IPtr<IBaseDeDonnees>(base);
  // The calls made before and after execution open and close the grouping of notifications on the
  // order's database, once each; a missing closing call would show in Fins.
  requete->AvantExecutionRadirir();
  requete->ApresExecutionRadirir();
  EXPECT_EQ(base->Debuts, 1);
  EXPECT_EQ(base->Fins, 1);
  EXPECT_EQ(requete->Executer(), nullptr);
  EXPECT_EQ(requete->Traitements, 1);

  // No interlocutor at all and no behaviour: nothing runs.
  TGestionnaireInterlocuteurs::LibererInterlocuteurs();
  // The order must be created after the interlocutors are released, as the test expects it to have
  // none. Executer then returns null without running the treatment.
  auto* orphelin = Creer<TOrdreTest>(nullptr);
  EXPECT_EQ(orphelin->Interlocuteur(), nullptr);
  EXPECT_EQ(orphelin->Executer(), nullptr);
  EXPECT_EQ(orphelin->Traitements, 0);
  EXPECT_EQ(TGestionnaireInterlocuteurs::DonnerInterlocuteurClientsLogues(), nullptr);
  EXPECT_EQ(TGestionnaireInterlocuteurs::DonnerInterlocuteurClientsConnectes(), nullptr);
  // Puts the local interlocutor back, because the manager is shared by the whole process and other
  // tests create orders that rely on the default one.
  TGestionnaireInterlocuteurs::CreerInterlocuteurLocal();

  // The interlocutors were given the component, a local variable, so they are freed here while it
  // still exists. The casts give the list a single element type.
  for (TObject* o : {static_cast<TObject*>(ordre), static_cast<TObject*>(notice), static_cast<TObject*>(requete),
                     static_cast<TObject*>(orphelin), static_cast<TObject*>(logues), static_cast<TObject*>(connectes),
                     static_cast<TObject*>(un)})
    o->Free();
}

}  // namespace
}  // namespace korvale
