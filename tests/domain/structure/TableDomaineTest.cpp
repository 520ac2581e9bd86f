#include "domain/structure/TableDomaine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/structure/ImportAutreBase.h"
#include "foundation/objects/Fondation.h"
#include "foundation/text/TranslateurCle.h"
#include "foundation/values/Octets.h"
#include "netbase/FormatterEssai.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/FusionFichier.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/TableEssaiDomaine.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

using essai::TArticleEssai;
namespace ChampEssai = essai::ChampEssai;

// The test table with one default row, "Defaut".
void CreerRangeeEssai() {
  TTableDomaine& t = *DonnerTableDomaine(".ELE");
  TArticleEssai a;
  t.InitialiserArticle(reinterpret_cast<uint8_t*>(&a));
  a.Nom.Ecrire("Defaut");
  t.Creer(reinterpret_cast<const uint8_t*>(&a));
}
constexpr TDescriptionTable DESCRIPTION_ESSAI_RANGEE = [] {
  TDescriptionTable d = essai::DESCRIPTION_ESSAI;
  d.CreerParDefaut = CreerRangeeEssai;
  return d;
}();

std::vector<uint8_t> LireFichierEssai(const std::string& nom) {
  std::ifstream in(nom, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

class TableDomaine : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    table = &EnregistrerTableDomaine(essai::DESCRIPTION_ESSAI);
    Ouvrir({"", 10, 0, 1, 0});
  }
  void TearDown() override {
    base.reset();
    essai::OublierDomaineDeTest();
    EnregistrerFamilleRequetes(0x2A0000, 0, nullptr);
  }
  void Ouvrir(const TypeVersion& version) {
    base.reset();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR", version);
  }
  // Another description of the table: the base that holds the table goes first (the registry
  // refuses to replace a table a base holds).
  TTableDomaine* Reenregistrer(const TDescriptionTable& d) {
    base.reset();
    return &EnregistrerTableDomaine(d);
  }
  // Saved, its files open for writing and in service: every change then reaches its slot and
  // the clients.
  void MettreEnService() {
    ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
    base->DonnerControle().DefinirEnService(true);
    ASSERT_TRUE(base->OuvrirFichiers({GOF_LectureEcriture}));
  }
  TArticleEssai Modele(const std::string& nom, const std::string& prenom = "", int32_t points = 0) const {
    TArticleEssai a;
    table->InitialiserArticle(reinterpret_cast<uint8_t*>(&a));
    a.Nom.Ecrire(nom);
    a.Prenom.Ecrire(prenom);
    a.Points = points;
    return a;
  }
  // The new record's ident, 0 when refused.
  uint32_t Creer(const std::string& nom, const std::string& prenom = "", int32_t points = 0) {
    const TArticleEssai a = Modele(nom, prenom, points);
    return table->Creer(reinterpret_cast<const uint8_t*>(&a)) ? table->IdentCourant() : 0;
  }
  TArticleEssai& Courant() { return ArticleDe<TArticleEssai>(*table); }
  std::vector<uint32_t> Idents() {
    std::vector<uint32_t> v;
    table->Parcourir([&] { return v.push_back(table->IdentCourant()), false; }, 1);
    return v;
  }
  int32_t& CompteurEssai() { return DonnerInfosBase(0).Compteurs[35]; }
  // An ident buffer [count][idents].
  static std::vector<uint8_t> Tampon(std::vector<uint32_t> idents, uint32_t nombre) {
    std::vector<uint8_t> o(4 + 4 * idents.size());
    octets_le::EcrireU32(o.data(), nombre);
    for (size_t i = 0; i < idents.size(); ++i) octets_le::EcrireU32(o.data() + 4 + 4 * i, idents[i]);
    return o;
  }

  essai::TDossierEssai dossier{"tabledomaine"};
  essai::PBaseDomaineDeTest base;
  TTableDomaine* table = nullptr;
};

TEST_F(TableDomaine, TheDescriptionAloneDeclaresTheTableInEveryOrder) {
  ASSERT_NE(table->Xi(), nullptr);
  EXPECT_EQ(table->NumeroTable(), DonnerNumerosTables()[38]);
  ASSERT_NE(table->Table(), nullptr);
  EXPECT_EQ(table->Table()->DonnerTailleArticleFichier(), 141);
  EXPECT_NE(DonnerTableMonoFichier(".ELE"), nullptr);
  EXPECT_TRUE(EstFamilleTraitee(0x2A0000));
  EXPECT_EQ(DonnerTableDomaine(".ELE"), table);
  EXPECT_EQ(&EnregistrerTableDomaine(essai::DESCRIPTION_ESSAI), table);  // registered again: the same engine
  TDescriptionTable faux = essai::DESCRIPTION_ESSAI;
  faux.Code = 39;  // not the code of ".ELE" in the domain order
  EXPECT_THROW(EnregistrerTableDomaine(faux), std::logic_error);
}

// Another description of an extension a base holds is refused and leaves that base's table
// working; once no base holds it, it replaces the table.
TEST_F(TableDomaine, ATableABaseHoldsIsNeverReplaced) {
  ASSERT_EQ(Creer("Martin"), 1u);
  EXPECT_TRUE(table->EstTenueParUneBase());
  EXPECT_THROW(EnregistrerTableDomaine(DESCRIPTION_ESSAI_RANGEE), std::logic_error);
  EXPECT_EQ(DonnerTableDomaine(".ELE"), table);
  EXPECT_EQ(Idents(), std::vector<uint32_t>{1});
  base.reset();
  EXPECT_FALSE(table->EstTenueParUneBase());
  table = &EnregistrerTableDomaine(DESCRIPTION_ESSAI_RANGEE);
  EXPECT_EQ(&table->Description(), &DESCRIPTION_ESSAI_RANGEE);
  Ouvrir({"", 10, 0, 1, 0});
  EXPECT_TRUE(table->EstTenueParUneBase());
  EXPECT_EQ(Idents(), std::vector<uint32_t>{1});  // the new description's default row
}

TEST_F(TableDomaine, CreationSearchesAndReferences) {
  EXPECT_EQ(Creer("Martin", "Anne"), 1u);
  EXPECT_EQ(Creer("Durand", "Paul"), 2u);
  EXPECT_EQ(CompteurEssai(), 2);
  EXPECT_EQ(Courant().Marque, 7);  // the blank record's value
  const uint32_t durand = table->NumeroCourant();
  ASSERT_TRUE(table->RechercherParIdent(1));
  const uint32_t martin = table->NumeroCourant();
  EXPECT_EQ(Courant().Nom.Lire(), "Martin");
  EXPECT_FALSE(table->RechercherParIdent(9));
  // References never move the current record.
  ASSERT_TRUE(table->RechercherParIdent(2));
  EXPECT_EQ(table->DonnerReference(1), martin);
  EXPECT_EQ(table->DonnerIdent(martin), 1u);
  EXPECT_EQ(table->DonnerReference(9), 0u);
  EXPECT_EQ(table->DonnerIdent(0), 0u);
  EXPECT_TRUE(table->Existe(martin));
  EXPECT_EQ(table->NumeroCourant(), durand);
  // By a key of the table's own, case ignored.
  const TArticleEssai m = Modele("MARTIN", "anne");
  EXPECT_TRUE(table->Rechercher(2, reinterpret_cast<const uint8_t*>(&m)));
  EXPECT_EQ(table->NumeroCourant(), martin);
}

// A reference is the number of the record holding the ident, whatever gap between idents and
// numbers the records left: a number freed by a deletion goes to a later record with a new ident,
// and the table is asked in an order that changes the gap from one ident to the next.
TEST_F(TableDomaine, AReferenceFindsItsRecordWhateverTheGapBetweenIdentsAndNumbers) {
  std::vector<uint32_t> idents;
  for (const char* nom : {"A", "B", "C", "D", "E", "F"}) idents.push_back(Creer(nom));
  for (uint32_t i : {idents[1], idents[3]}) {
    ASSERT_TRUE(table->RechercherParIdent(i));
    table->Supprimer();
  }
  for (const char* nom : {"G", "H"}) idents.push_back(Creer(nom));
  std::map<uint32_t, uint32_t> numeros;  // ident -> number, as a walk reads them
  table->Parcourir([&] { return numeros[table->IdentCourant()] = table->NumeroCourant(), false; });
  ASSERT_EQ(numeros.size(), 6u);
  ASSERT_NE(numeros[idents[6]], uint32_t{idents[6]});  // a freed number went to a later ident
  const uint32_t courant = table->NumeroCourant();
  for (int fois = 0; fois < 2; ++fois)
    for (uint32_t i : {idents[0], idents[6], idents[1], idents[7], idents[2], idents[3], idents[5], idents[4], 99u}) {
      const auto n = numeros.find(i);
      EXPECT_EQ(table->DonnerReference(i), n == numeros.end() ? 0u : n->second) << fois << " " << i;
    }
  EXPECT_EQ(table->NumeroCourant(), courant);
}

TEST_F(TableDomaine, TheRecordNumbersOfAKeyAndThoseAFilterKeeps) {
  ASSERT_EQ(Creer("Martin", "Anne"), 1u);
  ASSERT_EQ(Creer("Durand", "Paul"), 2u);
  ASSERT_EQ(Creer("Bernard", "Luc"), 3u);
  ASSERT_TRUE(table->RechercherParIdent(2));
  const uint32_t durand = table->NumeroCourant();
  const auto idents = [&](const std::vector<uint32_t>& numeros) {
    std::vector<uint32_t> v;
    for (uint32_t n : numeros) v.push_back(table->DonnerIdent(n));
    return v;
  };
  EXPECT_EQ(idents(table->Numeros(1)), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(idents(table->Numeros(2)), (std::vector<uint32_t>{3, 2, 1}));  // by name
  EXPECT_EQ(idents(table->Numeros(2, [&] { return Courant().Nom.Lire() != "Durand"; })),
            (std::vector<uint32_t>{3, 1}));
  EXPECT_EQ(table->NumeroCourant(), durand);
}

TEST_F(TableDomaine, AnIdentBufferAfterAHeaderAndItsRefusals) {
  ASSERT_EQ(Creer("Martin", "Anne"), 1u);
  ASSERT_EQ(Creer("Durand", "Paul"), 2u);
  // A 3-byte header, then [count 3][idents 2, 9 (none), 1].
  std::vector<uint8_t> bloc(3 + 16, 0xEE);
  octets_le::EcrireU32(bloc.data() + 3, 3);
  octets_le::EcrireU32(bloc.data() + 7, 2);
  octets_le::EcrireU32(bloc.data() + 11, 9);
  octets_le::EcrireU32(bloc.data() + 15, 1);
  TListeNumerosLocale liste;
  ASSERT_TRUE(table->LireTamponIdents(bloc.data(), uint32_t(bloc.size()), liste.liste, 3));
  ASSERT_EQ(liste.liste.nombre, 2u);
  EXPECT_EQ(table->DonnerIdent(DonnerElementListeNumeros(liste.liste, 1)), 2u);
  EXPECT_EQ(table->DonnerIdent(DonnerElementListeNumeros(liste.liste, 2)), 1u);
  // A block shorter than its header, a count that runs past the block, no block: refused.
  const struct {
    const uint8_t* Donnees;
    uint32_t Longueur, Entete;
  } REFUS[] = {{bloc.data(), 2, 3}, {bloc.data(), uint32_t(bloc.size()) - 1, 3}, {nullptr, 8, 0}, {nullptr, 8, 3}};
  for (const auto& r : REFUS) {
    TListeNumerosLocale vide;
    EXPECT_FALSE(table->LireTamponIdents(r.Donnees, r.Longueur, vide.liste, r.Entete)) << r.Longueur << " " << r.Entete;
  }
}

TEST_F(TableDomaine, AWalkThatDeletesEachRecordVisitsEachOnceAndEmptiesTheTable) {
  for (const char* n : {"A", "B", "C", "D"}) Creer(n);
  std::vector<uint32_t> vus;
  EXPECT_FALSE(table->Parcourir([&] {
    vus.push_back(table->IdentCourant());
    return table->Supprimer();
  }));
  EXPECT_EQ(vus, (std::vector<uint32_t>{1, 2, 3, 4}));
  EXPECT_EQ(table->Nombre(), 0u);
  EXPECT_EQ(table->NumeroCourant(), 0u);  // the saved record was deleted: none
}

TEST_F(TableDomaine, AWalkStopsOnTheFirstTrueAndPutsThePositionBack) {
  for (const char* n : {"A", "B", "C", "D"}) Creer(n);
  ASSERT_TRUE(table->RechercherParIdent(4));
  const uint32_t avant = table->NumeroCourant();
  int appels = 0;
  EXPECT_TRUE(table->Parcourir([&] { return ++appels == 3; }, 1));
  EXPECT_EQ(appels, 3);
  EXPECT_EQ(table->NumeroCourant(), avant);
  EXPECT_FALSE(table->Parcourir([] { return false; }));
}

TEST_F(TableDomaine, ARefusedDuplicateLeavesTheCounterAndTheNextCreationTakesTheNextIdent) {
  EXPECT_EQ(Creer("Martin", "Anne"), 1u);
  EXPECT_EQ(Creer("martin", "ANNE"), 0u);  // the unique name key ignores case
  EXPECT_EQ(CompteurEssai(), 1);
  EXPECT_EQ(Creer("Martin", "Paul"), 2u);
  // A field change onto an existing name writes nothing and shows the stored record.
  EXPECT_FALSE(table->ModifierTexte(ChampEssai::Prenom, "Anne", 0x0204));
  EXPECT_EQ(Courant().Prenom.Lire(), "Paul");
}

TEST_F(TableDomaine, EveryCreationTellsTheRegisteredStepsWithTheNewRecordCurrentAndARefusedOneNothing) {
  TRestaurationCrochets<TServicesTablesDomaine> restauration(ServicesTablesDomaine());
  std::vector<std::pair<std::string, uint32_t>> vus;
  ServicesTablesDomaine().ArticleCree.Enregistrer("essai", [&](const TTableDomaine& t, uint32_t numero) {
    EXPECT_EQ(t.NumeroCourant(), numero);
    vus.emplace_back(ArticleDe<TArticleEssai>(t).Nom.Lire(), numero);
    // A step that walks the table leaves the new record current all the same.
    LirePremierXi(t.Xi(), 2);
  });
  ASSERT_NE(Creer("Martin", "Anne"), 0u);
  const uint32_t martin = table->NumeroCourant();
  EXPECT_EQ(Courant().Nom.Lire(), "Martin");
  EXPECT_EQ(Creer("martin", "ANNE"), 0u);  // refused: no step runs
  // The family's creation request goes through it too.
  EtatEnvoiDeTest envoi;
  const TArticleEssai durand = Modele("Durand");
  std::vector<uint8_t> fichier(141);
  table->VersFichier(table->DispositionCourante(), reinterpret_cast<const uint8_t*>(&durand), fichier.data(), 0);
  DefinirRequeteCourante(0x802A0100);
  EXPECT_EQ(TraiterRequeteRadirir(0x802A0100, 0, 141, fichier.data()), 1);
  ASSERT_EQ(vus.size(), 2u);
  EXPECT_EQ(vus[0], std::make_pair(std::string("Martin"), martin));
  EXPECT_EQ(vus[1].first, "Durand");
  EXPECT_EQ(Courant().Nom.Lire(), "Durand");
}

TEST_F(TableDomaine, FieldChangesInEveryFormAndTheWholeRecordKeepsItsIdentAndPosition) {
  Creer("A");
  Creer("B");
  const uint32_t b = table->NumeroCourant();
  EXPECT_TRUE(table->ModifierTexte(ChampEssai::Ville, std::string(40, 'v'), 0x0205));
  EXPECT_EQ(Courant().Ville.Lire(), std::string(30, 'v'));  // cut to the field's capacity
  const int32_t points = 12;
  EXPECT_TRUE(table->ModifierChampDeIdent(1, ChampEssai::Points, &points, 0x0206));
  EXPECT_EQ(table->NumeroCourant(), b);
  EXPECT_FALSE(table->ModifierChampDeIdent(9, ChampEssai::Points, &points, 0x0206));
  EXPECT_TRUE(table->ModifierChampDeReference(b, ChampEssai::Parent, &b, 0x0202));
  TArticleEssai nouveau = Modele("Z", "", 99);
  nouveau.Ident = 77;
  nouveau.Position = 5;
  ASSERT_TRUE(table->RechercherParIdent(1));
  EXPECT_TRUE(table->ModifierArticle(reinterpret_cast<const uint8_t*>(&nouveau)));
  EXPECT_EQ(Courant().Ident, 1u);
  EXPECT_EQ(Courant().Position, 0);
  EXPECT_EQ(int32_t{Courant().Points}, 99);  // the record is packed: compare copies
  ASSERT_TRUE(table->RechercherParIdent(2));
  EXPECT_EQ(uint32_t{Courant().Parent}, b);
}

TEST_F(TableDomaine, ListFormsAnswerTheIdentsChangedAndDeletionsACountOfZero) {
  Creer("A");
  Creer("B");
  Creer("C");
  EtatEnvoiDeTest envoi;
  DefinirRequeteCourante(0x802A0203);
  // Three idents, one unknown: the two changed are answered.
  std::vector<uint8_t> donnees(4);
  octets_le::EcrireU32(donnees.data(), 40);
  const std::vector<uint8_t> tampon = Tampon({1, 9, 3}, 3);
  donnees.insert(donnees.end(), tampon.begin(), tampon.end());
  ASSERT_EQ(TraiterRequeteRadirir(0x802A0203, 0, uint32_t(donnees.size()), donnees.data()), 1);
  ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
  EXPECT_EQ(envoi.serveur.reponses[0].donnees.substr(1), std::string("\x02\0\0\0\x01\0\0\0\x03\0\0\0", 12));
  ASSERT_TRUE(table->RechercherParIdent(3));
  EXPECT_EQ(int32_t{Courant().Points}, 40);
  // An empty list opens no bracket and answers nothing.
  TListeNumeros vide{};
  InitialiserListeNumeros(vide);
  const int32_t v = 1;
  table->ModifierChampListe(vide, ChampEssai::Points, &v, 0x0203);
  EXPECT_EQ(DonnerProfondeurTraitement(), 0u);
  EXPECT_EQ(envoi.serveur.reponses.size(), 1u);
  // A list deletion answers a count of 0 and leaves the caller's list empty.
  DefinirRequeteCourante(0x802A0301);
  TListeNumeros liste{};
  InitialiserListeNumeros(liste);
  AjouterDansListeNumeros(table->DonnerReference(1), liste);
  AjouterDansListeNumeros(table->DonnerReference(2), liste);
  table->SupprimerListe(liste);
  EXPECT_EQ(liste.nombre, 0u);
  ASSERT_EQ(envoi.serveur.reponses.size(), 2u);
  EXPECT_EQ(envoi.serveur.reponses[1].donnees, std::string("\x01\0\0\0\0", 5));
  EXPECT_EQ(Idents(), std::vector<uint32_t>{3});
  LibererListeNumeros(liste);
  LibererListeNumeros(vide);
}

TEST_F(TableDomaine, ADeletionWritesItsHoleOnTheRecordsSlotAndTellsTheClients) {
  Creer("A");
  Creer("B");
  ASSERT_NO_FATAL_FAILURE(MettreEnService());
  EtatEnvoiDeTest envoi;
  ASSERT_TRUE(table->RechercherParIdent(2));
  const int32_t position = Courant().Position;
  ASSERT_GT(position, 0);
  EXPECT_FALSE(table->Supprimer());
  base->FermerFichiers();
  const std::vector<uint8_t> fichier = LireFichierEssai(dossier / "Base.ELE");
  const size_t slot = size_t(position);  // the slot's byte offset
  ASSERT_GE(fichier.size(), slot + 141);
  EXPECT_EQ(std::vector<uint8_t>(fichier.begin() + long(slot), fichier.begin() + long(slot + 141)),
            std::vector<uint8_t>(141, 0xFF));
  ASSERT_EQ(envoi.serveur.notifications.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(envoi.serveur.notifications[0].donnees[0]), CM_Suppression);
  EXPECT_EQ(table->Nombre(), 1u);
}

TEST_F(TableDomaine, AFieldChangeWritesItsSlotAndSendsItsNoticeInOneCall) {
  Creer("A");
  ASSERT_NO_FATAL_FAILURE(MettreEnService());
  EtatEnvoiDeTest envoi;
  ASSERT_TRUE(table->RechercherParIdent(1));
  EXPECT_TRUE(table->ModifierTexte(ChampEssai::Nom, "Bernard", 0x0201));
  ASSERT_EQ(envoi.serveur.notifications.size(), 1u);
  EXPECT_NE(envoi.serveur.notifications[0].donnees.find("Bernard"), std::string::npos);
  const int32_t position = Courant().Position;
  base->FermerFichiers();
  const std::vector<uint8_t> fichier = LireFichierEssai(dossier / "Base.ELE");
  const size_t slot = size_t(position);  // the slot's byte offset
  ASSERT_GE(fichier.size(), slot + 12);
  EXPECT_EQ(std::string(fichier.begin() + long(slot) + 5, fichier.begin() + long(slot) + 12), "Bernard");
}

TEST_F(TableDomaine, RequestsOfTheFamilyAndTheirRefusals) {
  Creer("A");
  EtatEnvoiDeTest envoi;
  // Creation from a file record: the answer carries the new ident.
  TArticleEssai a = Modele("Neuf", "", 5);
  std::vector<uint8_t> fichier(141);
  table->VersFichier(table->DispositionCourante(), reinterpret_cast<const uint8_t*>(&a), fichier.data(), 0);
  DefinirRequeteCourante(0x802A0100);
  EXPECT_EQ(TraiterRequeteRadirir(0x802A0100, 0, 140, fichier.data()), 0);  // one byte short
  EXPECT_EQ(table->Nombre(), 1u);
  EXPECT_EQ(TraiterRequeteRadirir(0x802A0100, 0, 141, fichier.data()), 1);
  ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
  EXPECT_EQ(envoi.serveur.reponses[0].donnees, std::string("\x01\x02\0\0\0", 5));
  // A reference travels as an ident.
  uint8_t ident[4];
  octets_le::EcrireU32(ident, 1);
  EXPECT_EQ(TraiterRequeteRadirir(0x802A0202, 2, 4, ident), 1);
  ASSERT_TRUE(table->RechercherParIdent(2));
  EXPECT_EQ(uint32_t{Courant().Parent}, table->DonnerReference(1));
  EXPECT_EQ(TraiterRequeteRadirir(0x802A0202, 2, 3, ident), 0);
  EXPECT_EQ(TraiterRequeteRadirir(0x802A0202, 9, 4, ident), 0);  // no such record
  // An ident buffer whose count runs past the block is refused; nothing deleted.
  const std::vector<uint8_t> trop = Tampon({1, 2}, 3);
  EXPECT_EQ(TraiterRequeteRadirir(0x802A0301, 0, uint32_t(trop.size()), trop.data()), 0);
  EXPECT_EQ(table->Nombre(), 2u);
  EXPECT_EQ(TraiterRequeteRadirir(0x802A0777, 0, 0, nullptr), 0);  // unknown code
  EXPECT_EQ(TraiterRequeteRadirir(0x802A0300, 1, 0, nullptr), 1);
  EXPECT_EQ(TraiterRequeteRadirir(0x802A0300, 1, 0, nullptr), 0);
  EXPECT_EQ(Idents(), std::vector<uint32_t>{2});
}

// The transport takes 0, 1 or 2: another value is refused by every route that changes a record
// (False, nothing stored, no notice), while a value already stored outside the list stays.
TEST_F(TableDomaine, AnEnumeratedFieldRefusesAValueOutsideItsListByEveryRouteButKeepsAStoredOne) {
  Creer("A");
  Creer("B");
  ASSERT_NO_FATAL_FAILURE(MettreEnService());
  EtatEnvoiDeTest envoi;
  const auto transport = [this](uint32_t ident) {
    return table->RechercherParIdent(ident) ? Courant().Transport : uint8_t{0xFF};
  };
  const auto refuse = [&](uint32_t code, uint32_t parametre, const std::vector<uint8_t>& d) {
    const size_t notices = envoi.serveur.notifications.size();
    DefinirRequeteCourante(code);
    EXPECT_EQ(TraiterRequeteRadirir(code, parametre, uint32_t(d.size()), d.data()), 0) << std::hex << code;
    EXPECT_EQ(envoi.serveur.notifications.size(), notices) << std::hex << code;
  };
  // One field, by ident: 9 and 3 refused, 2 taken.
  refuse(0x802A0204, 1, {9});
  refuse(0x802A0204, 1, {3});
  EXPECT_EQ(transport(1), 0);
  DefinirRequeteCourante(0x802A0204);
  EXPECT_EQ(TraiterRequeteRadirir(0x802A0204, 1, 1, std::vector<uint8_t>{2}.data()), 1);
  EXPECT_EQ(transport(1), 2);
  // The list form, the value in the parameter: no record changed, none answered.
  const std::vector<uint8_t> tampon = Tampon({1, 2}, 2);
  const size_t notices = envoi.serveur.notifications.size(), reponses = envoi.serveur.reponses.size();
  DefinirRequeteCourante(0x802A0205);
  TraiterRequeteRadirir(0x802A0205, 7, uint32_t(tampon.size()), tampon.data());
  EXPECT_EQ(envoi.serveur.notifications.size(), notices);
  ASSERT_EQ(envoi.serveur.reponses.size(), reponses + 1);
  EXPECT_EQ(envoi.serveur.reponses.back().donnees.substr(1, 4), std::string(4, '\0'));
  EXPECT_EQ(transport(1), 2);
  EXPECT_EQ(transport(2), 0);
  // The whole record and a creation from a file record.
  TArticleEssai a = Modele("C");
  a.Transport = 5;
  std::vector<uint8_t> fichier(141);
  table->VersFichier(table->DispositionCourante(), reinterpret_cast<const uint8_t*>(&a), fichier.data(), 0);
  refuse(0x802A0200, 2, fichier);
  EXPECT_EQ(transport(2), 0);
  const int32_t compteur = CompteurEssai();
  refuse(0x802A0100, 0, fichier);
  EXPECT_EQ(table->Nombre(), 2u);
  EXPECT_EQ(CompteurEssai(), compteur);
  // A stored value outside the list (as a file may hold it) stays through a change of another
  // field and a rewrite of the same value; a change to another value outside the list is refused.
  ASSERT_TRUE(table->RechercherParIdent(2));
  Courant().Transport = 5;
  ASSERT_TRUE(ModifierXi(table->Xi()));
  EXPECT_TRUE(table->ModifierTexte(ChampEssai::Nom, "Bis", 0x0201));
  EXPECT_EQ(transport(2), 5);
  const uint8_t cinq = 5, six = 6;
  EXPECT_TRUE(table->ModifierChampDeIdent(2, ChampEssai::Transport, &cinq, 0x0204));
  EXPECT_FALSE(table->ModifierChampDeIdent(2, ChampEssai::Transport, &six, 0x0204));
  EXPECT_EQ(transport(2), 5);
  EXPECT_EQ(Courant().Nom.Lire(), "Bis");
}

TEST_F(TableDomaine, TheOlderLayoutRoundTripsAndTheTableSavesInTheCurrentOne) {
  Creer("Parent");
  const uint32_t parent = table->NumeroCourant();
  TArticleEssai a = Modele("Un nom bien plus long", "Anne", 8);
  a.Ident = 2;
  a.Parent = parent;
  a.Rang = 3;
  a.Ville.Ecrire("Lyon");
  a.Annee = 2024;  // not in the older layout
  const TDispositionFichier& ancienne = table->DispositionDeVersion({"", 9, 5, 0, 0});
  EXPECT_EQ(ancienne.Taille, 93);
  EXPECT_EQ(&table->DispositionDeVersion({"", 10, 0, 0, 4}), &table->DispositionCourante());
  std::vector<uint8_t> octets(93);
  ASSERT_TRUE(table->VersFichier(ancienne, reinterpret_cast<const uint8_t*>(&a), octets.data(), 1));
  EXPECT_EQ(octets_le::LireU32(octets.data() + 4 + 16 + 21 + 1 + 8), 1u);  // the parent's ident
  // A mono-file of that version reads it from the blank record, then saves it in the current layout.
  TFluxMemoire ancien(std::string(octets.begin(), octets.end()));
  DonnerTableMonoFichier(".ELE")->Lire(ancien, 1, {"", 9, 5, 0, 0});
  ASSERT_TRUE(table->RechercherParIdent(2));
  EXPECT_EQ(Courant().Nom.Lire(), "Un nom bien plu");
  EXPECT_EQ(uint32_t{Courant().Parent}, parent);
  EXPECT_EQ(Courant().Ville.Lire(), "Lyon");
  EXPECT_EQ(Courant().Annee, 0);
  EXPECT_EQ(Courant().Marque, 7);
  TFluxMemoire courant;
  ASSERT_TRUE(DonnerTableMonoFichier(".ELE")->Ecrire(courant, nullptr));
  EXPECT_EQ(courant.Donnees().size(), 2u * 141);
  DonnerTableMonoFichier(".ELE")->Vider();
  TFluxMemoire relu(std::string(courant.Donnees().begin(), courant.Donnees().end()));
  DonnerTableMonoFichier(".ELE")->Lire(relu, 2, {"", 10, 0, 1, 0});
  ASSERT_TRUE(table->RechercherParIdent(2));
  EXPECT_EQ(int32_t{Courant().Rang}, 3);
  EXPECT_EQ(Courant().Nom.Lire(), "Un nom bien plu");
  EXPECT_EQ(uint32_t{Courant().Parent}, table->DonnerReference(1));
}

// A teachers' file reads past the records of a table whose description says so, each record of
// the layout of the file's version and the reader's check after each, whether or not the base
// holds the table; any other file inserts them. The bytes after the slice are the next table's.
TEST_F(TableDomaine, ATeachersFileReadsPastTheRecordsOfATableWhoseDescriptionSaysSo) {
  static constexpr TDescriptionTable PASSEE = [] {
    TDescriptionTable d = essai::DESCRIPTION_ESSAI;
    d.FichierProfesseur = TFichierProfesseur::Passes;
    return d;
  }();
  // Tables that only bases before 10.0 hold.
  static constexpr TDescriptionTable PASSEE_ANCIENNE = [] {
    TDescriptionTable d = PASSEE;
    d.Jusqua[0] = 10;
    return d;
  }();
  static constexpr TDescriptionTable LUE_ANCIENNE = [] {
    TDescriptionTable d = essai::DESCRIPTION_ESSAI;
    d.Jusqua[0] = 10;
    return d;
  }();
  struct TCas {
    const char* nom;
    const TDescriptionTable& description;
    bool professeur;
    TypeVersion version;
    uint32_t inseres;
  };
  const TCas cas[] = {
      {"teachers' file, current layout", PASSEE, true, {"", 10, 0, 1, 0}, 0},
      {"teachers' file, older layout", PASSEE, true, {"", 9, 5, 0, 0}, 0},
      {"teachers' file, a table the base does not hold", PASSEE_ANCIENNE, true, {"", 10, 0, 1, 0}, 0},
      {"base's own mono-file", PASSEE, false, {"", 10, 0, 1, 0}, 2},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.nom);
    table = Reenregistrer(c.description);
    Ouvrir({"", 10, 0, 1, 0});
    const TDispositionFichier& f = table->DispositionDeVersion(c.version);
    std::string octets;
    for (uint32_t ident : {1u, 2u}) {
      TArticleEssai a = Modele("Nom " + std::to_string(ident));
      a.Ident = ident;
      std::vector<uint8_t> fichier(f.Taille);
      ASSERT_TRUE(table->VersFichier(f, reinterpret_cast<const uint8_t*>(&a), fichier.data(), 1));
      octets.append(fichier.begin(), fichier.end());
    }
    const TTableMonoFichier& forme = *DonnerTableMonoFichier(".ELE");
    {
      std::optional<TModeFichierProfesseur> mode;
      if (c.professeur) mode.emplace();
      TFluxMemoire flux(octets + "SUIT");
      forme.Lire(flux, 2, c.version);
      char suite[4] = {};
      EXPECT_EQ(flux.Lire(suite, 4), 4);
      EXPECT_EQ(std::string(suite, 4), "SUIT");
      EXPECT_EQ(table->Nombre(), c.inseres);
      if (c.inseres != 0) continue;
      // A slice cut short, or a read already failed, stops the read.
      TFluxMemoire court(octets.substr(0, octets.size() - 1));
      EXPECT_THROW(forme.Lire(court, 2, c.version), EReadError);
      DefinirLectureFichierEchouee(true);
      TFluxMemoire entier(octets);
      EXPECT_THROW(forme.Lire(entier, 2, c.version), EReadLumError);
      DefinirLectureFichierEchouee(false);
    }
  }
  // A table that reads them as any mono-file's cannot when the base does not hold it.
  table = Reenregistrer(LUE_ANCIENNE);
  Ouvrir({"", 10, 0, 1, 0});
  ASSERT_EQ(table->Xi(), nullptr);
  TModeFichierProfesseur mode;
  TFluxMemoire flux(std::string(2 * 141, '\0'));
  EXPECT_THROW(DonnerTableMonoFichier(".ELE")->Lire(flux, 2, {"", 10, 0, 1, 0}), EReadLumError);
  DefinirLectureFichierEchouee(false);
}

// A record read from bytes is a copy of what they hold at any address (a callback's bytes need
// no alignment), and an import routine that takes the record typed is run on that copy.
// A teachers' file's records of a table that says so are matched with the base's on its key,
// none inserted: each file ident stands for the base record of that ident, else for the one
// equal on the key, else for the record the table's routine makes of it (none without one).
TEST_F(TableDomaine, ATeachersFileMatchesTheRecordsOfATableThatSaysSoOnItsKey) {
  static constexpr TDescriptionTable CORRESPONDANTE = [] {
    TDescriptionTable d = essai::DESCRIPTION_ESSAI;
    d.FichierProfesseur = TFichierProfesseur::Correspondances;
    d.CleFichierProfesseur = 2;
    return d;
  }();
  static_assert(EstDescriptionValide(CORRESPONDANTE));
  static_assert(!EstDescriptionValide([] {
    TDescriptionTable d = CORRESPONDANTE;
    d.CleFichierProfesseur = 0;
    return d;
  }()));
  table = Reenregistrer(CORRESPONDANTE);
  Ouvrir({"", 10, 0, 1, 0});
  ASSERT_EQ(Creer("Durand", "Anne"), 1u);
  ASSERT_EQ(Creer("Petit", "Paul"), 2u);
  struct TCas {
    const char* nom;
    uint32_t identFichier;
    const char* nomFichier;
    const char* prenom;
    int32_t identBase;
  };
  const TCas cas[] = {
      {"the same ident", 2, "Autre", "", 2},
      {"equal on the key", 9, "DURAND", "anne", 1},
      {"neither", 12, "Inconnu", "", 0},
  };
  std::string octets;
  for (const TCas& c : cas) {
    TArticleEssai a = Modele(c.nomFichier, c.prenom);
    a.Ident = c.identFichier;
    const TDispositionFichier& f = table->DispositionCourante();
    std::vector<uint8_t> fichier(f.Taille);
    ASSERT_TRUE(table->VersFichier(f, OctetsArticle(a), fichier.data(), 1));
    octets.append(fichier.begin(), fichier.end());
  }
  const TTableMonoFichier& forme = *DonnerTableMonoFichier(".ELE");
  CreerCorrespondances();
  {
    TModeFichierProfesseur mode;
    TFluxMemoire flux(octets);
    forme.Lire(flux, 3, {"", 10, 0, 1, 0});
  }
  EXPECT_EQ(table->Nombre(), 2u);
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.nom);
    int32_t ident = int32_t(c.identFichier);
    EXPECT_TRUE(TraduireIdentFichier(ident, 38));
    EXPECT_EQ(ident, c.identBase);
  }
  DetruireCorrespondances();

  // With a routine, the record neither names is made by it (a copy under the next ident).
  static constexpr TDescriptionTable CREANTE = [] {
    TDescriptionTable d = CORRESPONDANTE;
    d.CreerAbsentFichierProfesseur = [](const uint8_t* lu) -> uint32_t {
      TTableDomaine& t = *DonnerTableDomaine(".ELE");
      return t.Creer(lu) ? t.IdentCourant() : 0;
    };
    return d;
  }();
  table = Reenregistrer(CREANTE);
  Ouvrir({"", 10, 0, 1, 0});
  ASSERT_EQ(Creer("Durand", "Anne"), 1u);
  ASSERT_EQ(Creer("Petit", "Paul"), 2u);
  CreerCorrespondances();
  {
    TModeFichierProfesseur mode;
    TFluxMemoire flux(octets);
    DonnerTableMonoFichier(".ELE")->Lire(flux, 3, {"", 10, 0, 1, 0});
  }
  EXPECT_EQ(table->Nombre(), 3u);
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.nom);
    int32_t ident = int32_t(c.identFichier);
    EXPECT_TRUE(TraduireIdentFichier(ident, 38));
    EXPECT_EQ(ident, c.identBase != 0 ? c.identBase : 3);
  }
  ASSERT_TRUE(table->RechercherParIdent(3));
  EXPECT_EQ(Courant().Nom.Lire(), "Inconnu");
  DetruireCorrespondances();
}

TArticleEssai g_importe;
uint32_t g_identifiantImporte = 0;
void ImporterEssai(const TArticleEssai& article, uint32_t identifiant, TImportateurAutreBase&) {
  g_importe = article;
  g_identifiantImporte = identifiant;
}
TEST(ArticleDeOctets, ARecordAtAnyAddressReadsAsItsBytesAndAnImportRoutineTakesItTyped) {
  TArticleEssai a{};
  a.Ident = 7;
  a.Nom.Ecrire("Martin");
  a.Naissance = 38000.5;
  a.Points = -12;
  a.Ville.Ecrire("Nantes");
  ImportsAutreBase().Installer(".ESS", "essai", ImporterEssai);
  TTranslateurCle translateur;
  TImportateurAutreBase importateur{.Translateur = translateur};
  for (size_t decalage : {0, 1, 2, 3, 5}) {
    SCOPED_TRACE(decalage);
    std::vector<uint8_t> octets(decalage + sizeof a, 0xEE);
    std::memcpy(octets.data() + decalage, &a, sizeof a);
    const TArticleEssai lu = ArticleDeOctets<TArticleEssai>(octets.data() + decalage);
    EXPECT_EQ(lu.Ident, 7u);
    EXPECT_EQ(lu.Nom.Lire(), "Martin");
    EXPECT_EQ(double{lu.Naissance}, 38000.5);
    EXPECT_EQ(int32_t{lu.Points}, -12);
    EXPECT_EQ(lu.Ville.Lire(), "Nantes");
    g_importe = {};
    ASSERT_TRUE(ImporterArticleAutreBase(".ESS", octets.data() + decalage, 40 + uint32_t(decalage), importateur));
    EXPECT_EQ(std::memcmp(&g_importe, &a, sizeof a), 0);
    EXPECT_EQ(g_identifiantImporte, 40 + decalage);
  }
  ImportsAutreBase().Installer(".ESS", "essai", TImportsAutreBase::TCrochet{});
  EXPECT_FALSE(ImporterArticleAutreBase(".ESS", OctetsArticle(a), 1, importateur));
}

TEST_F(TableDomaine, ABaseOfTheOlderVersionIsDeclaredWithItsLayoutAndReadBack) {
  Ouvrir({"", 10, 0, 0, 0});
  EXPECT_EQ(table->Table()->DonnerTailleArticleFichier(), 93);
  Creer("Ancien", "", 4);
  ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
  base.reset(new TKorCustomNetBase(0));
  ASSERT_TRUE(base->LireDepuisFichier(dossier / "Base.KOR", {}, nullptr));
  ASSERT_TRUE(table->RechercherParIdent(1));
  EXPECT_EQ(Courant().Nom.Lire(), "Ancien");
}

TEST_F(TableDomaine, AnIdentWithoutCorrespondenceInAMergeBecomesZero) {
  Creer("Cible");
  const uint32_t cible = table->NumeroCourant();
  TArticleEssai a = Modele("Fusion");
  a.Parent = cible;
  a.Frere = cible;
  std::vector<uint8_t> octets(141);
  table->VersFichier(table->DispositionCourante(), reinterpret_cast<const uint8_t*>(&a), octets.data(), 1);
  // In the file, the parent is ident 5 (known to the merge as this base's 1), the brother 6.
  const size_t parent = 4 + 21 + 21 + 1 + 8, frere = parent + 4 + 4 + 1 + 2 + 11 + 16;
  octets_le::EcrireU32(octets.data() + parent, 5);
  octets_le::EcrireU32(octets.data() + frere, 6);
  CreerCorrespondances();
  AjouterCorrespondanceIdent(38, 5, 1);
  TArticleEssai lu;
  table->VersMemoire(table->DispositionCourante(), octets.data(), reinterpret_cast<uint8_t*>(&lu), 1);
  DetruireCorrespondances();
  EXPECT_EQ(uint32_t{lu.Parent}, cible);
  EXPECT_EQ(uint32_t{lu.Frere}, 0u);
  // Command 2 converts nothing.
  lu.Points = 123;
  EXPECT_TRUE(table->VersMemoire(table->DispositionCourante(), octets.data(), reinterpret_cast<uint8_t*>(&lu), 2));
  EXPECT_EQ(int32_t{lu.Points}, 123);
}

// A layout a caller makes (not the description's): a shortened name, two values next to each
// other in the file and in memory, a value narrower and one wider on file, a raw reference and a
// raw memory-only mark, filler, then a reference read through its ident.
constexpr TPlaceFichier PLACES_LECTURE[] = {
    {ChampEssai::Ident},      {ChampEssai::Nom, 6},       {ChampEssai::Sexe},
    {ChampEssai::Naissance},  {ChampEssai::Rang, 2},      {ChampEssai::Annee, 4},
    PlaceBrute(ChampEssai::Parent), Bourrage(3),          {ChampEssai::Frere},
    PlaceBrute(ChampEssai::Marque), {ChampEssai::Transport}};
constexpr TDispositionFichier DISPOSITION_LECTURE{{}, 38, PLACES_LECTURE};

TEST_F(TableDomaine, AFileRecordIsReadPlaceByPlaceAsItsLayoutSays) {
  const uint32_t frere = Creer("Frere");
  const uint32_t numeroFrere = table->NumeroCourant();
  const IPtr<IResultat> avant(table->PrendreErreursConversion());  // what earlier reads left
  for (const uint32_t identFrere : {frere, 999u}) {
    SCOPED_TRACE(identFrere);
    std::vector<uint8_t> f(38, 0xEE);
    octets_le::EcrireU32(f.data(), 0x01020304);
    const uint8_t nom[] = {9, 'A', 'B', 'C', 'D', 'E'};  // a length above what 6 bytes hold
    std::memcpy(f.data() + 4, nom, sizeof nom);
    f[10] = 2;
    const double naissance = 3.5;
    std::memcpy(f.data() + 11, &naissance, 8);
    const uint8_t rangPuisAnnee[] = {0x34, 0x12, 0x78, 0x56, 0xAA, 0xBB};
    std::memcpy(f.data() + 19, rangPuisAnnee, sizeof rangPuisAnnee);
    octets_le::EcrireU32(f.data() + 25, 77);
    octets_le::EcrireU32(f.data() + 32, identFrere);
    f[36] = 9;
    f[37] = 1;
    TArticleEssai lu;
    std::memset(&lu, 0xCD, sizeof lu);
    lu.Position = 42;
    std::vector<int16_t> perdues;
    EXPECT_TRUE(table->VersMemoire(DISPOSITION_LECTURE, f.data(), reinterpret_cast<uint8_t*>(&lu), 1, &perdues));
    EXPECT_EQ(int32_t{lu.Position}, 42);
    EXPECT_EQ(uint32_t{lu.Ident}, 0x01020304u);
    EXPECT_EQ(lu.Nom.Lire(), "ABCDE");
    EXPECT_EQ(lu.Sexe, 2);
    EXPECT_EQ(double{lu.Naissance}, 3.5);
    EXPECT_EQ(int32_t{lu.Rang}, 0x1234);
    EXPECT_EQ(uint16_t{lu.Annee}, 0x5678);
    EXPECT_EQ(uint32_t{lu.Parent}, 77u);
    EXPECT_EQ(lu.Marque, 9);
    EXPECT_EQ(lu.Transport, 1);
    EXPECT_EQ(lu.Prenom.Lire(), "");
    EXPECT_EQ(int32_t{lu.Points}, 0);
    if (identFrere == frere) {
      EXPECT_EQ(uint32_t{lu.Frere}, numeroFrere);
      EXPECT_TRUE(perdues.empty());
      EXPECT_EQ(table->PrendreErreursConversion(), nullptr);
    } else {
      EXPECT_EQ(uint32_t{lu.Frere}, 0u);
      EXPECT_EQ(perdues, std::vector<int16_t>{ChampEssai::Frere});
      const IPtr<IResultat> erreurs(table->PrendreErreursConversion());
      EXPECT_NE(erreurs.get(), nullptr);
    }
  }
}

// Records of random bytes (texts longer than their fields, idents of records and of none) read
// through the table's layouts give what converting each place on its own gives.
TEST_F(TableDomaine, EveryLayoutReadsARandomRecordAsItsPlacesOneByOne) {
  std::vector<uint32_t> idents;
  for (const char* nom : {"A", "B", "C"}) idents.push_back(Creer(nom));
  uint64_t graine = 0x9E3779B97F4A7C15ull;
  const auto octet = [&graine] {
    graine = graine * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint8_t>(graine >> 56);
  };
  for (int essai = 0; essai < 200; ++essai) {
    std::vector<uint8_t> f(141);
    for (uint8_t& o : f) o = octet();
    // Half the references name records of the table.
    if (essai % 2 == 0) {
      octets_le::EcrireU32(f.data() + 4 + 21 + 21 + 1 + 8, idents[size_t(essai) % 3]);
      octets_le::EcrireU32(f.data() + 4 + 21 + 21 + 1 + 8 + 4 + 4 + 1 + 2 + 11 + 16, idents[size_t(essai + 1) % 3]);
    }
    TArticleEssai attendu, lu;
    std::memset(&lu, 0, sizeof lu);
    table->FichierVersArticle(f.data(), reinterpret_cast<uint8_t*>(&attendu));
    table->VersMemoire(table->DispositionCourante(), f.data(), reinterpret_cast<uint8_t*>(&lu), 1);
    ASSERT_EQ(std::memcmp(&attendu, &lu, sizeof lu), 0) << "record " << essai;
  }
  const IPtr<IResultat> erreurs(table->PrendreErreursConversion());
}

TEST_F(TableDomaine, ACounterBelowTheHighestIdentIsRaisedAtLoad) {
  Creer("A");
  Creer("B");
  Creer("C");
  CompteurEssai() = 1;
  table->Table()->ApresChargement();  // the table's after-load step
  EXPECT_EQ(CompteurEssai(), 3);
  EXPECT_EQ(Creer("D"), 4u);
  EXPECT_FALSE(table->MettreAJourCompteur());
}

// A table accessor answers the table the registry holds for its description now: asked again,
// the same one; once another description took the extension and the accessor's own came back,
// the new table, never one the registry let go.
TEST_F(TableDomaine, AnAccessorAnswersTheTableTheRegistryHoldsNow) {
  base.reset();
  const auto essai = [] {
    return &TableDomaineEnregistree(essai::DESCRIPTION_ESSAI, [] { EnregistrerTableDomaine(essai::DESCRIPTION_ESSAI); });
  };
  const auto rangee = [] {
    return &TableDomaineEnregistree(DESCRIPTION_ESSAI_RANGEE, [] { EnregistrerTableDomaine(DESCRIPTION_ESSAI_RANGEE); });
  };
  EXPECT_EQ(essai(), table);
  EXPECT_EQ(essai(), table);
  for (int tour = 0; tour < 2; ++tour) {
    SCOPED_TRACE(tour);
    TTableDomaine* r = rangee();
    EXPECT_EQ(&r->Description(), &DESCRIPTION_ESSAI_RANGEE);
    EXPECT_EQ(DonnerTableDomaine(".ELE"), r);
    EXPECT_EQ(rangee(), r);
    TTableDomaine* e = essai();
    EXPECT_EQ(&e->Description(), &essai::DESCRIPTION_ESSAI);
    EXPECT_EQ(DonnerTableDomaine(".ELE"), e);
    EXPECT_EQ(essai(), e);
    table = e;
  }
}

// The parameters unit starting after the table was registered, as when a screen reaches a table
// before the domain's start-up: a new base's default row still takes its ident from the counter
// the parameters' defaults cleared, and the next creation takes the next one.
TEST_F(TableDomaine, ANewBasesDefaultRowsFollowTheParametersDefaultsWhateverOrderTheUnitsStartedIn) {
  base.reset();
  TRestaurationServicesDomaineBase services;
  DonnerServicesDomaineBase().InitialiserDonnees.Retirer("KorParametresBase");
  table = Reenregistrer(DESCRIPTION_ESSAI_RANGEE);
  InstallerParametresBaseDomaine();
  CompteurEssai() = 5;  // left by the base before
  Ouvrir({"", 10, 0, 1, 0});
  EXPECT_EQ(Idents(), std::vector<uint32_t>{1});
  EXPECT_EQ(CompteurEssai(), 1);
  EXPECT_EQ(Creer("Martin"), 2u);
}

}  // namespace
}  // namespace korvale
