// The server engine end to end on loopback: the engine serves a small base, clients identify,
// authenticate and take access through the server component, send database orders (creation,
// unitary, array) that change records, and a client-side base follows the change notices until
// it equals the server's. Also the array order on its own: its idents on the wire and its
// record-by-record execution.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "foundation/objects/Fondation.h"
#include "foundation/objects/RamasseMiettes.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/values/Octets.h"
#include "foundation/system/Traces.h"
#include "foundation/text/BinaryFormatter.h"
#include "database/xi/TableauIndices.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/values/Arrays.h"
#include "netbase/FormatterEssai.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/BlocParametresBase.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/domain/OperationsBase.h"
#include "netbase/domain/OrdreDBReseau.h"
#include "netbase/domain/TableKorEssai.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "network/orders/ParametreSecuriteClientRadirir.h"
#include "network/transport/VclCommUdp.h"
#include "network/orders/VclClientRadirir.h"
#include "network/orders/VclRadirir.h"
#include "server/FicheCompteur.h"
#include "server/FicheGlobale.h"
#include "server/KorNetBaseRadirir.h"
#include "server/MoteurRadirir.h"
#include "server/UtilisateursServeur.h"
#include "tests/network/orders/ClientRadirirDeTest.h"
#include "tests/network/transport/AttenteBornee.h"
#include "tests/server/MoteurDeTest.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

// The test table: memory record position, ident, load (4 bytes), 4 spare; on file the ident and
// the 8 bytes after it (12 bytes).
constexpr uint8_t CODE_ELEVES = essai::CODE_TABLE_ELEVES;
constexpr uint32_t TAILLE_FICHIER = 12;
PXi g_elevesBoucle[NOMBRE_BASES];
uint32_t g_dernierIdent = 0;  // the idents the creation order gives
constexpr size_t COMPTEUR_ELEVES = 35;  // where the base's counters keep it

TNetXi* Eleves(int32_t indice) {
  TKorCustomNetBase* b = DonnerNetBaseKor(indice);
  return b ? essai::TableElevesDeTest(*b) : nullptr;
}

uint32_t ChargeCourante(TNetXi* t) { return LireU32(t->DonnerXi() + 8); }

// The record number of an ident in a table (0: none).
uint32_t Numero(TNetXi* t, uint32_t ident) {
  uint32_t numero = 0;
  return t->NumeroDeIdent(ident, numero) ? numero : 0;
}

// Gives the record `numero` the load `charge`, its other fields kept.
TErreur* ModifierCharge(TNetXi* t, uint32_t numero, uint32_t charge) {
  uint8_t r[essai::TAILLE_TABLE_KOR_ESSAI];
  LireArticleXi(t->DonnerXi(), numero);
  std::memcpy(r, t->DonnerXi(), sizeof r);
  EcrireU32(r + 8, charge);
  return t->Modifier(numero, r);
}

// ---- The orders of the test table, as the generated per-entity orders are ----

// Creates a pupil of the next ident with the load it carries; a load of -1 makes it raise an
// exception outside the common family. Genre 2 is a long operation: two pupils, their notices
// queued (notification level 2) until the end of the request.
class TOrdreCreerEleveEssai : public TOrdreDBReseauCreation {
  KORVALE_CLASSE(TOrdreCreerEleveEssai, TOrdreDBReseauCreation)
  KORVALE_PROPRIETES(TOrdreCreerEleveEssai, TOrdreDBReseauCreation, {"Charge", "Integer", tkInteger, nullptr, 2, true})
 public:
  using TOrdreDBReseauCreation::TOrdreDBReseauCreation;
  void DefinirCharge(int32_t charge) { EcrireParametreInteger(2, charge); }
  TResultat* Traiter() override {
    const int32_t charge = LireParametreInteger(2);
    if (charge == -1) throw std::runtime_error("panne hors famille");
    TModificationBase modification;
    if (genre_ == 2) DefinirNiveauNotification(2, false);
    TErreur* e = nullptr;
    for (int i = 0; i < (genre_ == 2 ? 2 : 1) && e == nullptr; ++i)
      e = essai::CreerEleveDeTest(table_, ++g_dernierIdent, static_cast<uint32_t>(charge), article_);
    if (TCompteursBase* compteurs = DonnerCompteursBaseCourante()) (*compteurs)[COMPTEUR_ELEVES] = static_cast<int32_t>(g_dernierIdent);
    TFicheGlobale::SignalerBaseModifiee();
    return e;
  }
};

// Gives its record the load it carries.
class TOrdreModifierEleveEssai : public TOrdreDBReseauUnitaire {
  KORVALE_CLASSE(TOrdreModifierEleveEssai, TOrdreDBReseauUnitaire)
  KORVALE_PROPRIETES(TOrdreModifierEleveEssai, TOrdreDBReseauUnitaire, {"Charge", "Integer", tkInteger, nullptr, 2, true})
 public:
  using TOrdreDBReseauUnitaire::TOrdreDBReseauUnitaire;
  void DefinirCharge(int32_t charge) { EcrireParametreInteger(2, charge); }
  TResultat* Traiter() override {
    if (erreurIdent_ || article_ == 0) return Creer<TErreur>("El\xE8ve inconnu");
    TModificationBase modification;
    TErreur* e = ModifierCharge(table_, article_, static_cast<uint32_t>(LireParametreInteger(2)));
    TFicheGlobale::SignalerBaseModifiee();
    return e;
  }
};

// Deletes its record, except a pupil of load 13 (refused) or a load of 99 (raises a coded
// exception of deep code).
class TOrdreSupprimerEleveEssai : public TOrdreDBReseauUnitaire {
  KORVALE_CLASSE(TOrdreSupprimerEleveEssai, TOrdreDBReseauUnitaire)
 public:
  using TOrdreDBReseauUnitaire::TOrdreDBReseauUnitaire;
  TResultat* Traiter() override {
    ++Executions;
    if (erreurIdent_ || article_ == 0) return Creer<TErreur>("El\xE8ve inconnu");
    LireArticleXi(table_->DonnerXi(), article_);
    if (ChargeCourante(table_) == 13) return Creer<TErreur>("El\xE8ve prot\xE9g\xE9");
    if (ChargeCourante(table_) == 99) LeverExceptionResultatParCode(37, article_);
    TModificationBase modification;
    TErreur* e = table_->Detruire(article_);
    TFicheGlobale::SignalerBaseModifiee();
    return e;
  }
  static inline int Executions = 0;
};

// Refuses the whole array when one of its pupils has the load 666.
class TOrdreControlerElevesEssai : public TOrdreDBReseauTableau {
  KORVALE_CLASSE(TOrdreControlerElevesEssai, TOrdreDBReseauTableau)
 public:
  using TOrdreDBReseauTableau::TOrdreDBReseauTableau;
  TResultat* Traiter() override {
    ++Executions;
    for (int32_t i = 0; i < articles_->DonnerNombreElements(); ++i) {
      LireArticleXi(table_->DonnerXi(), articles_->DonnerElement(i));
      if (ChargeCourante(table_) == 666) return Creer<TErreur>("Tableau refus\xE9");
    }
    return nullptr;
  }
  static inline int Executions = 0;
};

// Deletes an array of pupils record by record (module 160, kind 12), after the control.
class TOrdreSupprimerElevesEssai : public TOrdreDBReseauTableau {
  KORVALE_CLASSE(TOrdreSupprimerElevesEssai, TOrdreDBReseauTableau)
 public:
  using TOrdreDBReseauTableau::TOrdreDBReseauTableau;
  TResultat* Traiter() override {
    if (erreurIdent_) return Creer<TErreur>("El\xE8ves inconnus");
    return ExecuterParArticle(Creer<TOrdreControlerElevesEssai>(nullptr, genre_, table_),
                              Creer<TOrdreSupprimerEleveEssai>(table_, uint8_t{0}), 12, 160);
  }
};

// The server component as the server program runs it, its work done on the server's base (index
// 0) while this process also holds the client's base (index 1), as two programs would.
class TServeurEssai : public TBcRadirirDonnees {
 public:
  using TBcRadirirDonnees::TBcRadirirDonnees;
  int32_t ExecuterOrdreReseauRecu(uint32_t connexion, uint32_t longueur, const uint8_t* donnees,
                                  const std::string& nomClasse) override {
    TIndiceBaseTemporaire serveur(0);
    return TBcRadirirDonnees::ExecuterOrdreReseauRecu(connexion, longueur, donnees, nomClasse);
  }
  void ExecuterRequeteRecue(uint32_t connexion, uint32_t longueur, const uint8_t* donnees, uint32_t parametre,
                            uint32_t code) override {
    TIndiceBaseTemporaire serveur(0);
    TBcRadirirDonnees::ExecuterRequeteRecue(connexion, longueur, donnees, parametre, code);
  }
};

class MoteurEnBoucle : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::InitialiserMoteurDeTest();
    InitialiserOrdresReseau();
    for (TClasse c : {TOrdreCreerEleveEssai::ClasseStatique(), TOrdreModifierEleveEssai::ClasseStatique(),
                      TOrdreSupprimerEleveEssai::ClasseStatique(), TOrdreControlerElevesEssai::ClasseStatique(),
                      TOrdreSupprimerElevesEssai::ClasseStatique()})
      TObjetSerialisable::DonnerMetaInfo(c);
    essai::DeclarerBaseElevesDeTest(dossier.chemin.string(), g_elevesBoucle);
    DefinirBaseAEnregistrer(false);
    ViderPileTraitement();
    g_dernierIdent = 3;
    TOrdreSupprimerEleveEssai::Executions = 0;
    TOrdreControlerElevesEssai::Executions = 0;
  }
  void TearDown() override {
    DefinirServeurDonnees(nullptr);
    CrochetFinRequete().Vider();
    for (uint32_t f : {0x7E0000u, 0x7F0000u}) EnregistrerFamilleRequetes(f, 0, nullptr);
    ModifierIndiceBaseCourante(0);
    ExecuterRamasseMiettes();
    essai::OublierMoteurDeTest();
  }
  std::string Nom() const { return dossier / "Lycee.KOR"; }
  // The server's base with pupils 1, 2 and 3 (loads 10, 20 and 13), saved.
  void ChargerBaseServeur(TMoteurRadirir& m) {
    std::string erreur;
    ASSERT_TRUE(m.ChargerBase(Nom(), erreur)) << erreur;
    essai::AjouterEleveDeTest(Eleves(0), 1, 10);
    essai::AjouterEleveDeTest(Eleves(0), 2, 20);
    essai::AjouterEleveDeTest(Eleves(0), 3, 13);
    ASSERT_TRUE(m.EnregistrerBase());
  }
  essai::TDossierEssai dossier{"moteur-boucle"};
};

// ---- The array order on its own ----

void Charger(TBinaryFormatter& f, const std::string& octets) {
  f.DonnerFlux()->Ecrire(octets.data(), static_cast<int32_t>(octets.size()));
  f.DonnerFlux()->DefinirPosition(0);
}

std::vector<uint32_t> Valeurs(const TArrayOfNumero* t) {
  std::vector<uint32_t> v;
  for (int32_t i = 0; t && i < t->DonnerNombreElements(); ++i) v.push_back(t->DonnerElement(i));
  return v;
}

TEST_F(MoteurEnBoucle, AnArrayOrderCarriesIdentsAndDropsWhatCannotBeConverted) {
  TMoteurRadirir m;
  ChargerBaseServeur(m);
  TNetXi* eleves = Eleves(0);
  essai::AjouterEleveDeTest(eleves, 50, 5);  // record 4
  essai::AjouterEleveDeTest(eleves, 60, 6);  // record 5
  TArrayOfNumero articles(true, false);
  for (uint32_t ident : {60u, 50u}) articles.Ajouter(Numero(eleves, ident));
  articles.Ajouter(999);  // no such record
  const std::vector<uint32_t> numeros = Valeurs(&articles);
  auto* envoye = Creer<TOrdreSupprimerElevesEssai>(&articles, uint8_t{7}, eleves);
  TBinaryFormatter requete;
  envoye->EcrireRequete(requete, Mode<TFSComplet>());
  // The record that does not exist is left out and raises the ident error; the idents travel,
  // not the numbers; the caller's array is untouched.
  EXPECT_TRUE(envoye->EstErreurIdent());
  EXPECT_EQ(Valeurs(&articles), numeros);
  const std::string octets = essai::OctetsEcrits(requete);
  EXPECT_EQ(LireU32(reinterpret_cast<const uint8_t*>(octets.data()) + octets.size() - 8), 60u);
  EXPECT_EQ(LireU32(reinterpret_cast<const uint8_t*>(octets.data()) + octets.size() - 4), 50u);

  auto* recu = Creer<TOrdreSupprimerElevesEssai>(nullptr, uint8_t{0}, nullptr);
  TBinaryFormatter lue;
  Charger(lue, octets);
  recu->LireRequete(lue, Mode<TFSComplet>());
  EXPECT_FALSE(recu->EstErreurIdent());
  EXPECT_EQ(recu->DonnerGenre(), 7);
  EXPECT_EQ(recu->DonnerNetXi(), eleves);
  EXPECT_EQ(Valeurs(recu->DonnerArticles()), (std::vector<uint32_t>{Numero(eleves, 60), Numero(eleves, 50)}));

  // The response: the records of the order (the failed ones) back as numbers of the receiving
  // side; an ident unknown there is dropped and raises the ident error.
  recu->DonnerArticles()->Vider();
  recu->DonnerArticles()->Ajouter(Numero(eleves, 1));
  recu->DonnerArticles()->Ajouter(Numero(eleves, 2));
  TBinaryFormatter reponse;
  recu->EcrireReponse(reponse, Mode<TFSComplet>());
  EXPECT_FALSE(recu->EstErreurIdent());
  TArrayOfNumero retour(true, false);
  retour.Ajouter(42);
  auto* lecteur = Creer<TOrdreSupprimerElevesEssai>(&retour, uint8_t{0}, eleves);
  ASSERT_EQ(eleves->Detruire(Numero(eleves, 2)), nullptr);
  TBinaryFormatter relue;
  Charger(relue, essai::OctetsEcrits(reponse));
  lecteur->LireReponse(relue, Mode<TFSComplet>());
  EXPECT_EQ(Valeurs(&retour), (std::vector<uint32_t>{Numero(eleves, 1)}));
  EXPECT_TRUE(lecteur->EstErreurIdent());

  // A request read on a side where an ident is unknown: the ident error, the others kept.
  auto* recuSansArticle = Creer<TOrdreSupprimerElevesEssai>(nullptr, uint8_t{0}, nullptr);
  TArrayOfNumero deux(true, false);
  deux.Ajouter(Numero(eleves, 1));
  deux.Ajouter(Numero(eleves, 3));
  auto* emetteur = Creer<TOrdreSupprimerElevesEssai>(&deux, uint8_t{0}, eleves);
  TBinaryFormatter requete2;
  emetteur->EcrireRequete(requete2, Mode<TFSComplet>());
  ASSERT_EQ(eleves->Detruire(Numero(eleves, 3)), nullptr);
  TBinaryFormatter lue2;
  Charger(lue2, essai::OctetsEcrits(requete2));
  recuSansArticle->LireRequete(lue2, Mode<TFSComplet>());
  EXPECT_TRUE(recuSansArticle->EstErreurIdent());
  EXPECT_EQ(Valeurs(recuSansArticle->DonnerArticles()), (std::vector<uint32_t>{Numero(eleves, 1)}));

  // A table name that differs only in case is unknown: (2, 137, 0).
  std::string mauvais = octets;
  mauvais.replace(mauvais.find(".ELE"), 4, ".Ele");
  TBinaryFormatter f;
  Charger(f, mauvais);
  try {
    recu->LireRequete(f, Mode<TFSComplet>());
    ADD_FAILURE() << "unknown table accepted";
  } catch (TExceptionResultatParCode& e) {
    ASSERT_NE(e.DonnerResultatParCode(), nullptr);
    EXPECT_EQ(e.DonnerResultatParCode()->DonnerCode(), 2u);
    EXPECT_EQ(e.DonnerResultatParCode()->DonnerCodeSecondaire(), 137u);
    EXPECT_EQ(e.DonnerResultatParCode()->DonnerNumero(), 0u);
  }
  for (TOrdreReseau* o : std::initializer_list<TOrdreReseau*>{envoye, recu, lecteur, recuSansArticle, emetteur})
    o->Free();
}

TEST_F(MoteurEnBoucle, ExecutionByRecordKeepsTheFailuresAndTheirCodes) {
  TMoteurRadirir m;
  ChargerBaseServeur(m);
  TNetXi* eleves = Eleves(0);
  essai::AjouterEleveDeTest(eleves, 4, 99);
  essai::AjouterEleveDeTest(eleves, 5, 50);
  const uint32_t n1 = Numero(eleves, 1), n3 = Numero(eleves, 3), n4 = Numero(eleves, 4), n5 = Numero(eleves, 5);

  // Records 1 and 5 go; 3 is refused, 4 raises a coded exception: both stay, each with its
  // result by code (module 160, kind 12, the record) over the failure.
  TArrayOfNumero articles(true, false);
  for (uint32_t n : {n1, n3, n4, n5}) articles.Ajouter(n);
  auto* ordre = Creer<TOrdreSupprimerElevesEssai>(&articles, uint8_t{4}, eleves);
  TResultat* r = ordre->Traiter();
  EXPECT_EQ(ordre->DonnerGenre(), 0);
  EXPECT_EQ(Valeurs(&articles), (std::vector<uint32_t>{n3, n4}));
  EXPECT_EQ(TOrdreSupprimerEleveEssai::Executions, 4);
  EXPECT_EQ(TOrdreControlerElevesEssai::Executions, 1);
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(r->EstErreur());
  auto* premier = dynamic_cast<TResultatParCode*>(r);
  ASSERT_NE(premier, nullptr);
  EXPECT_EQ(premier->DonnerCode(), 160u);
  EXPECT_EQ(premier->DonnerCodeSecondaire(), 12u);
  EXPECT_EQ(premier->DonnerNumero(), n3);
  ASSERT_EQ(premier->NombreSousResultats(), 2);
  EXPECT_EQ(premier->SousResultat(0)->DonnerMessage(), "El\xE8ve prot\xE9g\xE9");
  auto second = Supports<IResultatParCode>(premier->SousResultat(1).get());
  ASSERT_TRUE(second);
  EXPECT_EQ(second->DonnerCode(), 160u);
  EXPECT_EQ(second->DonnerCodeSecondaire(), 12u);
  EXPECT_EQ(second->DonnerNumero(), n4);
  // The coded exception of deep code became its result with the module: (160, 37, record).
  auto cause = Supports<IResultatParCode>(second->DonnerObjet()->SousResultat(0).get());
  ASSERT_TRUE(cause);
  EXPECT_EQ(cause->DonnerCodeSecondaire(), 37u);
  EXPECT_EQ(cause->DonnerNumero(), n4);
  EXPECT_FALSE(eleves->ChercherParIdent(1));
  EXPECT_FALSE(eleves->ChercherParIdent(5));
  EXPECT_TRUE(eleves->ChercherParIdent(3));
  ordre->Free();

  // A control that refuses the array runs no deletion and leaves every record in the array.
  ASSERT_EQ(ModifierCharge(eleves, Numero(eleves, 2), 666), nullptr);
  TArrayOfNumero refuse(true, false);
  for (uint32_t n : {Numero(eleves, 3), Numero(eleves, 2)}) refuse.Ajouter(n);
  const std::vector<uint32_t> avant = Valeurs(&refuse);
  TOrdreSupprimerEleveEssai::Executions = 0;
  ordre = Creer<TOrdreSupprimerElevesEssai>(&refuse, uint8_t{4}, eleves);
  r = ordre->Traiter();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->DonnerMessage(), "Tableau refus\xE9");
  EXPECT_EQ(TOrdreSupprimerEleveEssai::Executions, 0);
  EXPECT_EQ(Valeurs(&refuse), avant);
  EXPECT_EQ(ordre->DonnerGenre(), 0);
  ordre->Free();

  // Everything succeeds: no result, an empty array.
  TArrayOfNumero tout(true, false);
  essai::AjouterEleveDeTest(eleves, 6, 1);
  tout.Ajouter(Numero(eleves, 6));
  ordre = Creer<TOrdreSupprimerElevesEssai>(&tout, uint8_t{0}, eleves);
  EXPECT_EQ(ordre->Traiter(), nullptr);
  EXPECT_EQ(tout.DonnerNombreElements(), 0);
  ordre->Free();
}

TEST_F(MoteurEnBoucle, OrdersRunLocallyOnTheServerAndRaiseTheirFailures) {
  TMoteurRadirir m;
  ChargerBaseServeur(m);
  TNetXi* eleves = Eleves(0);
  ExecuterRamasseMiettes();
  // A creation run here answers the new record and, asked, makes it current.
  ASSERT_TRUE(eleves->ChercherParIdent(1));
  auto* creer = Creer<TOrdreCreerEleveEssai>(eleves, uint8_t{0});
  creer->DefinirCharge(31);
  const uint32_t cree = creer->ExecuterLocalementEtDonnerArticle(1);
  ASSERT_NE(cree, 0u);
  EXPECT_EQ(DonnerNumeroCourantXi(eleves->DonnerXi()), cree);
  EXPECT_EQ(ChargeCourante(eleves), 31u);
  // A unit order on a record given at the call.
  auto* modifier = Creer<TOrdreModifierEleveEssai>(eleves, uint8_t{0});
  modifier->DefinirCharge(32);
  modifier->ExecuterSurArticle(Numero(eleves, 2));
  ASSERT_TRUE(eleves->ChercherParIdent(2));
  EXPECT_EQ(ChargeCourante(eleves), 32u);
  // A failure comes back as the coded exception, the order freed all the same.
  auto* inconnu = Creer<TOrdreModifierEleveEssai>(eleves, uint8_t{0});
  inconnu->DefinirArticle(0);
  try {
    inconnu->ExecuterLocalement();
    ADD_FAILURE() << "no exception";
  } catch (const TExceptionResultatParCode& e) {
    ASSERT_TRUE(e.Resultat());
    EXPECT_EQ(e.Resultat()->DonnerMessage(), "El\xE8ve inconnu");
  }
  // Only the failure's result is left for the collector: every order was freed by its run.
  EXPECT_EQ(NombreObjetsTemporaires(), 1);
}

TEST_F(MoteurEnBoucle, RecordListsTravelAsBlocksOfIdents) {
  TMoteurRadirir m;
  ChargerBaseServeur(m);
  TNetXi* eleves = Eleves(0);
  const uint32_t n50 = essai::AjouterEleveDeTest(eleves, 50, 5), n60 = essai::AjouterEleveDeTest(eleves, 60, 6);
  TListeNumeros numeros;
  InitialiserListeNumeros(numeros);
  for (uint32_t n : {n50, n60, 999u}) AjouterDansListeNumeros(n, numeros);
  uint32_t taille = 0;
  void* bloc = nullptr;
  ConvertirListeEnTamponIdents(numeros, g_elevesBoucle[0], taille, bloc);
  ASSERT_EQ(taille, 12u);  // [2][50][60]: the record that does not exist is left out
  const auto* octets = static_cast<const uint8_t*>(bloc);
  EXPECT_EQ(LireU32(octets), 2u);
  EXPECT_EQ(LireU32(octets + 4), 50u);
  EXPECT_EQ(LireU32(octets + 8), 60u);
  TListeNumeros relus;
  EXPECT_EQ(ConvertirTamponIdentsEnListe(bloc, taille, CODE_ELEVES, relus), octets + 12);
  ASSERT_EQ(relus.nombre, 2u);
  EXPECT_EQ(DonnerElementListeNumeros(relus, 1), n50);
  EXPECT_EQ(DonnerElementListeNumeros(relus, 2), n60);
  LibererListeNumeros(relus);
  // A block cut short (from a peer) gives nothing.
  EXPECT_EQ(ConvertirTamponIdentsEnListe(bloc, taille - 1, CODE_ELEVES, relus), nullptr);
  EXPECT_EQ(relus.nombre, 0u);
  LibererListeNumeros(relus);
  LibererMemoire(bloc, taille);

  // Arrays: converted in order, what cannot be converted left out; none gives an empty array.
  TTableauIndices source;
  for (uint32_t n : {n60, 999u, n50}) source.Ajouter(n);
  TTableauIndices* idents = ConvertirTableauNumerosEnIdents(&source, g_elevesBoucle[0]);
  ASSERT_EQ(idents->DonnerNombre(), 2);
  EXPECT_EQ(idents->DonnerIndice(1), 60u);
  EXPECT_EQ(idents->DonnerIndice(2), 50u);
  idents->Ajouter(77);
  TTableauIndices* retour = ConvertirTableauIdentsEnNumeros(idents, g_elevesBoucle[0]);
  ASSERT_EQ(retour->DonnerNombre(), 2);
  EXPECT_EQ(retour->DonnerIndice(1), n60);
  EXPECT_EQ(retour->DonnerIndice(2), n50);
  TTableauIndices* vide = ConvertirTableauNumerosEnIdents(nullptr, g_elevesBoucle[0]);
  EXPECT_EQ(vide->DonnerNombre(), 0);
  for (TTableauIndices* t : {idents, retour, vide}) t->Free();

  // A list to arrays: in order, or sorted without duplicates for a procedure.
  TListeNumeros liste;
  InitialiserListeNumeros(liste);
  for (uint32_t v : {5u, 2u, 5u}) AjouterEnFinDeListeNumeros(v, liste);
  TTableauIndices* copie = CreerTableauDepuisListe(liste);
  EXPECT_EQ(copie->DonnerNombre(), 3);
  EXPECT_EQ(copie->DonnerIndice(1), 5u);
  copie->Free();
  std::vector<uint32_t> vus;
  AppliquerSurTableauTrie(
      [](TTableauIndices& t, void* d) {
        for (int32_t i = 1; i <= t.DonnerNombre(); ++i) static_cast<std::vector<uint32_t>*>(d)->push_back(t.DonnerIndice(i));
      },
      liste, &vus);
  EXPECT_EQ(vus, (std::vector<uint32_t>{2, 5}));
  LibererListeNumeros(liste);
  LibererListeNumeros(numeros);
}

// ---- End to end ----

// A notice (or a packet of them) applied to the client's base, as a client program does.
void AppliquerNotice(TNetBase& base, const uint8_t* p, uint32_t n) {
  ASSERT_GE(n, TAILLE_ENTETE_NOTIFICATION);
  TEnregistrementModification m;
  m.commande = p[0];
  m.designation = LireU32(p + 5);
  m.donnees.assign(p + TAILLE_ENTETE_NOTIFICATION, p + n);
  auto* table = dynamic_cast<TNetXi*>(base.DonnerTableNetXi(static_cast<int32_t>(LireU32(p + 1))));
  ASSERT_NE(table, nullptr);
  TErreur* e = table->AppliquerModif(m);
  EXPECT_EQ(e, nullptr) << (e ? e->DonnerMessage() : "");
}

// Both tables hold the same records (position, ident, load), ident by ident.
void ComparerTables(TNetXi* serveur, TNetXi* client) {
  EXPECT_EQ(serveur->DonnerNombreArticles(), client->DonnerNombreArticles());
  for (uint32_t ident = 1; ident <= g_dernierIdent; ++ident) {
    SCOPED_TRACE(ident);
    const bool trouve = serveur->ChercherParIdent(ident);
    ASSERT_EQ(client->ChercherParIdent(ident), trouve);
    if (trouve) {
      EXPECT_EQ(std::memcmp(serveur->DonnerXi(), client->DonnerXi(), 12), 0);
    }
  }
}

std::string LireFichier(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST_F(MoteurEnBoucle, OrdersOfAClientChangeTheServedBaseAndEveryClientFollows) {
  // The users base with the supervisor's password and the server component (they outlive the
  // engine that serves through them).
  TUtilisateursBase utilisateurs(dossier.chemin.string());
  std::string erreur;
  ASSERT_TRUE(utilisateurs.LireFichierUtilisateurs(erreur)) << erreur;
  ASSERT_TRUE(utilisateurs.ModifierMotDePasseSuperviseur("unsecretlong", erreur)) << erreur;
  TBoucleEvenements boucle;
  TServeurEssai serveur(boucle);
  serveur.AvecUdp = false;
  serveur.TcpServeur().AdresseLocale = "127.0.0.1";
  serveur.TcpServeur().Port = "0";
  serveur.DefinirUtilisateurs(utilisateurs.DonnerServicesRadirir());
  TClassParametreSecuriteClientRadirir securite;
  securite.RepertoireBase = dossier.chemin.string();
  securite.NomFichier = "radirir.txt";
  securite.AttacherProtections(serveur.ListeNoire(), serveur.UdpServeur().DonnerLimiteur());
  securite.ChargerParametres();
  TMoteurRadirir moteur;
  ChargerBaseServeur(moteur);
  // The client program starts from the base as it was served.
  const fs::path dossierClient = dossier.chemin / "client";
  fs::create_directories(dossierClient);
  for (const char* f : {"Lycee.KOR", "Lycee.ELE"}) fs::copy_file(dossier.chemin / f, dossierClient / f);
  struct TLiberer {
    void operator()(TObject* objet) const { ::korvale::Free(objet); }
  };
  std::unique_ptr<TKorNetBaseRadirir, TLiberer> baseClient(new TKorNetBaseRadirir(1));
  {
    TIndiceBaseTemporaire client(1);
    auto* g = new TGestionnaireFichierBaseAuxiliaire((dossierClient / "Lycee.KOR").string(), baseClient.get());
    ASSERT_TRUE(g->OuvrirBase(false));
    g->Free();
  }
  ASSERT_EQ(Eleves(1)->DonnerNombreArticles(), 3u);

  // The server put in service as the server program does it.
  serveur.ExecuterRequete = [](TBcClientRadirir&, uint32_t connexion, uint32_t n, const uint8_t* p,
                               uint32_t parametre, uint32_t code) {
    TMoteurRadirir::ExecuterRequete(connexion, code, parametre, n, p);
  };
  moteur.AttacherComposant(&serveur);
  ASSERT_TRUE(serveur.ActiverRadirir());
  std::string refus;
  ASSERT_TRUE(moteur.PeutActiver(utilisateurs.PeutMettreEnService(), refus)) << refus;
  moteur.DefinirEnService(true);
  DefinirServeurDonnees(&serveur);
  // The counters after each changing request: the engine's end-of-request step sends the base's
  // counters, which the parameters record keeps (the reference-data units keep it in the program;
  // here the test does, and the creation order counts its idents there).
  TRestaurationServicesDomaineBase services;
  TParametresBaseFichier parametres;
  DonnerServicesDomaineBase().DonnerParametres.Installer("essai", [&parametres](int32_t) { return &parametres; });
  const uint16_t port = serveur.TcpServeur().DonnerPortEcoute();

  // From here the process is the client program, except while the server works.
  ModifierIndiceBaseCourante(1);
  ClientDeTest a(boucle), b(boucle);
  ASSERT_EQ(a.SeConnecter(boucle, port, "SPR", "unsecretlong"), 0);
  ASSERT_EQ(b.SeConnecter(boucle, port, "SPR", "unsecretlong"), 0);
  a.SurReception = [&](uint32_t code, const uint8_t* p, uint32_t n) {
    if (code == MessageNotificationModification) AppliquerNotice(*baseClient, p, n);
    if (code == MessagePaquetNotifications)
      for (uint32_t o = 0; o + 4 <= n && o + 4 + LireU32(p + o) <= n; o += 4 + LireU32(p + o))
        AppliquerNotice(*baseClient, p + o + 4, LireU32(p + o));
  };
  TBcClientRadirir composantA;
  composantA.AttacherTcp(&a.tcp);
  std::vector<std::vector<uint8_t>> compteursRecus;
  composantA.ExecuterRequete = [&](TBcClientRadirir&, uint32_t, uint32_t n, const uint8_t* p, uint32_t,
                                   uint32_t code) {
    if (code == CODE_ENVOI_COMPTEURS) compteursRecus.emplace_back(p, p + n);
  };
  auto envoyer = [&](TOrdreReseau* ordre) {
    TResultat* r = nullptr;
    EXPECT_TRUE(ExecuterBorne(boucle, [&] { r = composantA.EnvoyerOrdreReseauSynchrone({a.cnx, DestConnexion}, ordre); }));
    return r;
  };
  TNetXi* elevesClient = Eleves(1);

  // A creates a pupil: the answer gives the client's own number of the new record.
  auto* creer = Creer<TOrdreCreerEleveEssai>(elevesClient, uint8_t{0});
  creer->DefinirCharge(4242);
  TResultat* r = envoyer(creer);
  EXPECT_FALSE(r && r->EstErreur()) << r->DonnerMessage();
  ASSERT_NE(creer->DonnerArticle(), 0u);
  uint32_t ident = 0;
  ASSERT_TRUE(elevesClient->IdentDeNumero(creer->DonnerArticle(), ident));
  EXPECT_EQ(ident, 4u);
  creer->Free();
  // A gets the counters; B the notice: creation, table number, designation, record on file.
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return compteursRecus.size() == 1 && b.Nombre(MessageNotificationModification) == 1; }));
  ASSERT_EQ(compteursRecus[0].size(), 616u);
  EXPECT_EQ(LireU32(compteursRecus[0].data() + COMPTEUR_ELEVES * 4), 4u);
  TNetXi* elevesServeur = Eleves(0);
  ASSERT_TRUE(elevesServeur->ChercherParIdent(4));
  const uint32_t position = LireU32(elevesServeur->DonnerXi());
  const std::vector<uint8_t>& notice = b.recus[MessageNotificationModification][0];
  ASSERT_EQ(notice.size(), TAILLE_ENTETE_NOTIFICATION + TAILLE_FICHIER);
  EXPECT_EQ(notice[0], CM_Creation);
  EXPECT_EQ(static_cast<int32_t>(LireU32(&notice[1])), DonnerNumerosTablesDeBase(0)[CODE_ELEVES]);
  EXPECT_EQ(LireU32(&notice[5]), position);
  EXPECT_EQ(LireU32(&notice[9]), 4u);
  EXPECT_EQ(LireU32(&notice[13]), 4242u);
  // In service the record is already in its slot: 320 + p * 12 of the table's file.
  const std::string fichier = LireFichier(dossier / "Lycee.ELE");
  ASSERT_EQ(position, 320u + 4 * TAILLE_FICHIER);
  ASSERT_GE(fichier.size(), position + TAILLE_FICHIER);
  EXPECT_EQ(fichier.substr(position, TAILLE_FICHIER), std::string(notice.begin() + 9, notice.end()));

  // A changes pupil 2 by a unitary order on its current record.
  ASSERT_TRUE(elevesClient->ChercherParIdent(2));
  auto* modifier = Creer<TOrdreModifierEleveEssai>(elevesClient, uint8_t{0});
  modifier->DefinirCharge(77);
  r = envoyer(modifier);
  EXPECT_FALSE(r && r->EstErreur()) << r->DonnerMessage();
  modifier->Free();

  // A deletes pupils 1, 3 and 4 by an array order: 3 is refused and comes back as the client's
  // record, with the coded failure.
  TArrayOfNumero aSupprimer(true, false);
  for (uint32_t i : {1u, 3u, 4u}) aSupprimer.Ajouter(Numero(elevesClient, i));
  auto* supprimer = Creer<TOrdreSupprimerElevesEssai>(&aSupprimer, uint8_t{0}, elevesClient);
  r = envoyer(supprimer);
  ASSERT_TRUE(r && r->EstErreur());
  auto* parCode = dynamic_cast<TResultatParCode*>(r);
  ASSERT_NE(parCode, nullptr);
  EXPECT_EQ(parCode->DonnerCode(), 160u);
  EXPECT_EQ(parCode->DonnerCodeSecondaire(), 12u);
  EXPECT_EQ(Valeurs(&aSupprimer), (std::vector<uint32_t>{Numero(elevesClient, 3)}));
  supprimer->Free();

  // A long operation inside an order: its queued notices leave as one packet when the order
  // ends, not at some later answer.
  auto* lot = Creer<TOrdreCreerEleveEssai>(elevesClient, uint8_t{2});
  lot->DefinirCharge(5);
  r = envoyer(lot);
  EXPECT_FALSE(r && r->EstErreur()) << r->DonnerMessage();
  lot->Free();

  // Every client got every notice (1 creation, 1 change, 2 deletions, then a packet of 2
  // creations), the same for both.
  ASSERT_TRUE(AttendreBorne(boucle, [&] {
    return a.Nombre(MessageNotificationModification) == 4 && b.Nombre(MessageNotificationModification) == 4 &&
           a.Nombre(MessagePaquetNotifications) == 1 && b.Nombre(MessagePaquetNotifications) == 1 &&
           compteursRecus.size() == 4;
  }));
  EXPECT_EQ(a.recus[MessagePaquetNotifications], b.recus[MessagePaquetNotifications]);
  EXPECT_EQ(b.recus[MessagePaquetNotifications][0].size(), 2 * (4 + TAILLE_ENTETE_NOTIFICATION + TAILLE_FICHIER));
  EXPECT_EQ(g_dernierIdent, 6u);
  EXPECT_EQ(a.recus[MessageNotificationModification], b.recus[MessageNotificationModification]);
  EXPECT_EQ(b.recus[MessageNotificationModification][2][0], CM_Suppression);
  // The client's base is the server's.
  ComparerTables(elevesServeur, elevesClient);
  ASSERT_TRUE(elevesClient->ChercherParIdent(2));
  EXPECT_EQ(ChargeCourante(elevesClient), 77u);
  EXPECT_FALSE(elevesClient->ChercherParIdent(4));

  // An order that raises outside the common family: A gets a failure, the server goes on.
  auto* panne = Creer<TOrdreCreerEleveEssai>(elevesClient, uint8_t{0});
  panne->DefinirCharge(-1);
  r = envoyer(panne);
  ASSERT_TRUE(r && r->EstErreur());
  EXPECT_NE(r->DonnerMessage().find("panne hors famille"), std::string::npos) << r->DonnerMessage();
  panne->Free();
  EXPECT_EQ(DonnerProfondeurTraitement(), 0u);

  // B takes the exclusive mode: the base leaves service and A's orders are refused until B
  // leaves it.
  uint8_t demande[202] = {AE_CopieDeBase};
  b.tcp.EnvoyerOrdre({b.cnx, DestConnexion}, 0x60001, 0, sizeof demande, demande);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return b.Nombre(0x60002) == 1; }));
  ASSERT_EQ(b.recus[0x60002][0], std::vector<uint8_t>{1});
  EXPECT_FALSE(moteur.DonnerBase()->DonnerControle().EstEnService());
  auto* refuse = Creer<TOrdreCreerEleveEssai>(elevesClient, uint8_t{0});
  refuse->DefinirCharge(1);
  r = envoyer(refuse);
  ASSERT_TRUE(r && r->EstErreur());
  EXPECT_EQ(r->DonnerMessage(), "Exception : ModeExclusif");
  refuse->Free();
  const uint8_t sortie[2] = {0, 0};
  b.tcp.EnvoyerOrdre({b.cnx, DestConnexion}, 0x60003, 0, 2, sortie);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return b.Nombre(0x60004) == 1; }));
  EXPECT_TRUE(moteur.DonnerBase()->DonnerControle().EstEnService());
  EXPECT_EQ(g_dernierIdent, 6u);  // the refused order created nothing

  // The road of a request: a handler that raises (of any class) gives one trace line with the
  // request code and the default answer of failure; one that leaves its request unanswered
  // gets the default answer, never request 0x80950402.
  TTraceSimple* trace = DonnerTraceTraitements();
  ASSERT_NE(trace, nullptr);
  const int32_t niveau = trace->Niveau();
  trace->Activer(1);
  const size_t debutTrace = LireFichier(trace->NomFichier()).size();
  int genre = 0;
  EnregistrerFamilleRequetes(0x7E0000, RequeteOrdinaire, [&](TRequeteRecue&) -> uint8_t {
    if (genre == 0) throw std::runtime_error("panne");
    throw 7;
  });
  EnregistrerFamilleRequetes(0x7F0000, RequeteOrdinaire, [](TRequeteRecue&) -> uint8_t { return 1; });
  auto requete = [&](uint32_t code) {
    a.tcp.EnvoyerRequete({a.cnx, DestConnexion}, code, 0, nullptr, 0);
  };
  requete(0x807E0001);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return a.Nombre(CM_REPONDRE_REQUETE) == 1; }));
  genre = 1;
  requete(0x807E0002);
  requete(RequeteSansReponseParDefaut);
  requete(0x807F0003);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return a.Nombre(CM_REPONDRE_REQUETE) == 3; }));
  EXPECT_EQ(a.recus[CM_REPONDRE_REQUETE],
            (std::vector<std::vector<uint8_t>>{{0}, {0}, {1}}));  // nothing for 0x80950402
  const std::string lignes = LireFichier(trace->NomFichier()).substr(debutTrace);
  trace->Activer(niveau);
  for (const char* code : {"807e0001", "807e0002"}) {
    const std::string attendu = std::string("en traitant la requ\xEAte ") + code;
    size_t n = 0;
    for (size_t p = lignes.find(attendu); p != std::string::npos; p = lignes.find(attendu, p + 1)) ++n;
    EXPECT_EQ(n, 1u) << code << "\n" << lignes;
  }
  EXPECT_NE(lignes.find("Exception \"panne\" en traitant la requ\xEAte 807e0001"), std::string::npos) << lignes;

  // The engine stops without saving: what the orders did is already in the table's file.
  ModifierIndiceBaseCourante(0);
  composantA.AttacherTcp(nullptr);
  DefinirServeurDonnees(nullptr);
  serveur.DesactiverRadirir();
  moteur.DefinirEnService(false);
  moteur.AttacherComposant(nullptr);
  ASSERT_TRUE(moteur.FermerBase(false));
  baseClient.reset();
  TMoteurRadirir redemarre;
  ASSERT_TRUE(redemarre.ChargerBase(Nom(), erreur)) << erreur;
  TNetXi* relue = Eleves(0);
  EXPECT_EQ(relue->DonnerNombreArticles(), 4u);
  EXPECT_TRUE(relue->ChercherParIdent(6));
  EXPECT_EQ(ChargeCourante(relue), 5u);
  ASSERT_TRUE(relue->ChercherParIdent(2));
  EXPECT_EQ(ChargeCourante(relue), 77u);
  EXPECT_TRUE(relue->ChercherParIdent(3));
  EXPECT_FALSE(relue->ChercherParIdent(1));
  EXPECT_FALSE(relue->ChercherParIdent(4));
}

}  // namespace
}  // namespace korvale
