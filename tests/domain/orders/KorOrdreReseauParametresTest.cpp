/*
 * These tests change base parameters and watch the orders that carry each change to the logged
 * clients. A setter runs an order, which writes the value, saves it when the base keeps its own
 * parameters, and then broadcasts. A fake interlocutor stands for the clients and keeps what they
 * would read. The tests share the record of base 0 and the installed base state, so the fixture
 * puts both back after each test.
 */
#include "domain/orders/KorOrdreReseauParametres.h"

#include <gtest/gtest.h>

#include <vector>

#include "domain/grades/KorInfosBase.h"
#include "domain/reference/KorParametresBase.h"
#include "foundation/text/BinaryFormatter.h"
#include "netbase/NetFichier.h"
#include "network/orders/FSModeRequete.h"
#include "network/orders/Interlocuteur.h"
#include "tests/domain/structure/DomaineDeTest.h"

namespace korvale {
namespace {

// The logged clients as the broadcast sees them: each copy sent, as it would be read there.
class TClientsLoguesFactices : public TInterlocuteur, public virtual IInterlocuteurAsynchrone {
 public:
  TClientsLoguesFactices() : TInterlocuteur(korvale::Comportement<TComportementAsynchrone>()) {}
  int32_t ExecuterAsynchrone(TOrdreReseau* ordre) override {
    TBinaryFormatter f;
    f.EcrireObjet(ordre, Mode<TFSModeRequete>());
    // Writing leaves the stream at its end, so it is rewound before the order is read back.
    // Reading makes a separate object, independent of the sender's order, and the same mode serves
    // both directions.
    f.DonnerFlux()->DefinirPosition(0);
    copies.push_back(f.LireObjetInstance(Mode<TFSModeRequete>()));
    return 1;
  }
  // The copies belong to this list until the fixture's TearDown frees them.
  std::vector<TObject*> copies;
};

// A parameters file that saves as told.
class TFichierParametresFactice : public TObjetInterfacable, public virtual INetFichierParametres {
 public:
  // Null means that the save succeeded.
  TResultat* erreur = nullptr;
  int enregistrements = 0;
  void DefinirSauvegardeActive(bool) override {}
  bool EstSauvegardeActive() override { return true; }
  void DefinirParametresModifies(bool) override {}
  bool SontParametresModifies() override { return true; }
  int32_t LireParametres(IFormatter&) override { return 0; }
  int32_t EcrireParametres(IFormatter&) override { return 0; }
  TResultat* EnregistrerParametres(bool) override {
    // Counted before the result is returned, so failed saves are included.
    ++enregistrements;
    return erreur;
  }
};

class OrdresParametres : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserOrdresReseau();
    InitialiserOrdresParametres();
    TGestionnaireInterlocuteurs::AffecterInterlocuteurClientsLogues(&clients);
    // Saved before the half-board bytes are set to their known start of 1 and 0.
    sauve = DonnerInfosBase(0);
    ParametresBase(0).DemiPension[0] = 1;
    ParametresBase(0).DemiPension[1] = 0;
  }
  void TearDown() override {
    // The interlocutor is a member of the fixture, so it is detached before anything else. The
    // base state is emptied too, since a test may have installed a function that refers to its own
    // locals.
    TGestionnaireInterlocuteurs::AffecterInterlocuteurClientsLogues(nullptr);
    EtatBaseParametres().Vider();
    for (TObject* o : clients.copies) Free(o);
    DonnerInfosBase(0) = sauve;
    essai::OublierDomaineDeTest();
  }
  TClientsLoguesFactices clients;
  TypeInfosBase sauve;
};

TEST_F(OrdresParametres, ChangingOneByteOfTheHalfBoardWordBroadcastsTheWholeWord) {
  uint8_t* mot = ParametresBase().DemiPension;
  EXPECT_TRUE(EcrireOctetParIndice(mot, 2, 0, 1));  // the value already there: nothing sent
  EXPECT_TRUE(clients.copies.empty());
  EXPECT_TRUE(EcrireOctetParIndice(mot, 2, 0x81, 1));  // byte 1 (index AND 0x7F)
  EXPECT_EQ(mot[0], 1);
  EXPECT_EQ(mot[1], 1);
  ASSERT_EQ(clients.copies.size(), 1u);
  auto* copie = dynamic_cast<TOrdreModifierParametresDemiPensionSurModele*>(clients.copies[0]);
  ASSERT_NE(copie, nullptr);
  // Only byte 1 was written, yet the order carries both: 1 in each byte gives 0x0101.
  EXPECT_EQ(copie->Valeur(), 0x0101);
  // A copy received by a client must not be broadcast again, or each change would come back as a
  // new one.
  EXPECT_FALSE(copie->Diffusable());
  // The copy processed on a client applies the word and sends nothing again.
  mot[1] = 0;
  // The byte was reset to 0 just before, so that applying the copy shows; a null result means no
  // error.
  EXPECT_EQ(copie->TraiterAvecCrochets(), nullptr);
  EXPECT_EQ(mot[1], 1);
  EXPECT_EQ(clients.copies.size(), 1u);
  // An index beyond the bytes writes nothing.
  EXPECT_FALSE(EcrireOctetParIndice(mot, 2, 2, 9));
  // 0x80 AND 0x7F gives index 0, whose byte is 1. Reading beyond the bytes gives 0, where writing
  // there reports failure.
  EXPECT_EQ(LireOctetParIndice(mot, 2, 0x80), 1);
  EXPECT_EQ(LireOctetParIndice(mot, 2, 5), 0);
  // Elsewhere: written locally.
  uint8_t autre[3] = {};
  // The array is not part of the parameters, so no order is made and the number of copies stays at
  // one.
  EXPECT_TRUE(EcrireOctetParIndice(autre, 3, 2, 4));
  EXPECT_EQ(autre[2], 4);
  EXPECT_EQ(clients.copies.size(), 1u);
}

TEST_F(OrdresParametres, ABaseThatSavesItsOwnParametersBroadcastsOnlyWhatItKept) {
  TFichierParametresFactice fichier;
  TEtatBaseParametres etat{true, 4, &fichier, nullptr};
  // The function captures the state by reference and returns it by value, so changing the options
  // or the error below takes effect at the next call without installing it again.
  EtatBaseParametres().Installer("essai", [&] { return etat; });
  // Option bit 4: the value changes, nothing is saved or broadcast.
  ModifierParametreAffichageAbsence(3);
  EXPECT_EQ(ParametresBase().ParametreAffichageAbsence, 3);
  EXPECT_TRUE(clients.copies.empty());
  EXPECT_EQ(fichier.enregistrements, 0);
  // Without it: saved, then broadcast.
  etat.Options = 0;
  ModifierParametreAffichageAbsence(5);
  EXPECT_EQ(fichier.enregistrements, 1);
  EXPECT_EQ(clients.copies.size(), 1u);
  // A failed save: the error is the order's result, nothing is broadcast.
  fichier.erreur = Creer<TErreur>("disque plein");
  // The order is run directly instead of through the setter, so that its result can be read before
  // it is freed.
  auto* ordre = Creer<TOrdreModifierParametresAffichageAbsenceSurModele>(uint8_t(6));
  ordre->Executer();
  ASSERT_NE(ordre->ResultatTraiter(), nullptr);
  EXPECT_EQ(ordre->ResultatTraiter()->DonnerMessage(), "disque plein");
  ordre->Free();
  // The value is written before the save and is not taken back when the save fails: memory holds
  // 6, while the last broadcast carried 5.
  EXPECT_EQ(ParametresBase().ParametreAffichageAbsence, 6);
  EXPECT_EQ(clients.copies.size(), 1u);
}

TEST_F(OrdresParametres, TheTeacherDeletionOptionOfARecordGoesThroughTheOrderOnlyForTheCurrentBase) {
  // A reference to the live record, not a copy: this is what makes the setter go through an order.
  TypeInfosBase& courant = DonnerInfosBase(0);
  const uint8_t valeur = DonnerParametreAffichageAbsence(courant);
  ModifierParametreAffichageAbsence(courant, valeur);  // unchanged: no order
  EXPECT_TRUE(clients.copies.empty());
  ModifierParametreAffichageAbsence(courant, uint8_t(valeur + 1));
  EXPECT_EQ(DonnerParametreAffichageAbsence(courant), valeur + 1);
  ASSERT_EQ(clients.copies.size(), 1u);
  EXPECT_NE(dynamic_cast<TOrdreModifierParametresAffichageAbsenceSurModele*>(clients.copies[0]), nullptr);
  // The copy holds the same values as the current record, so it is the record passed, not its
  // content, that decides whether an order is sent.
  TypeInfosBase copie = courant;  // a copy being edited: written, nothing sent
  ModifierParametreAffichageAbsence(copie, uint8_t(valeur + 2));
  EXPECT_EQ(DonnerParametreAffichageAbsence(copie), valeur + 2);
  EXPECT_EQ(DonnerParametreAffichageAbsence(courant), valeur + 1);
  EXPECT_EQ(clients.copies.size(), 1u);
}

}  // namespace
}  // namespace korvale
