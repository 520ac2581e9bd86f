/*
 * Checks the staff records and the information record tied to each, which holds login, password,
 * addresses and SMS number. Each test works in a new base that already has five staff, so counts
 * start from 5. Functions ending in Courant act on a table's current record: a test first reads
 * the record it wants, then calls them, while the helpers start from a record number and return
 * copies. Requests carry idents instead, which DonnerNumeroAgent gives for a record number. The
 * hooks and request handlers are shared by the whole process, so the fixture puts them back after
 * each test.
 */
#include "domain/reference/KorAgent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/KorOrdresInfosAgent.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorInfosAgent.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorRelationAgentDiscipline.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/KorResponsable.h"
#include "foundation/objects/Resultat.h"
#include "foundation/text/TranslateurCle.h"
#include "foundation/values/Octets.h"
#include "netbase/FormatterEssai.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "network/orders/OrdreReseau.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "users/Codage.h"
#include "users/Login.h"

namespace korvale {
namespace {

// The staff, their functions, civilities and information records, and the countries, in a new base.
class Agents : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserCodage();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    // The hook holders are copied before InitialiserAgent and AvantBase register their units, so
    // that TearDown returns to the state without what those units add.
    crochetsProfesseur_ = CrochetsProfesseur();
    servicesResponsable_ = ServicesResponsable();
    crochetsAgent_ = CrochetsAgent();
    crochetsParametres_ = CrochetsParametresBase();
    InitialiserPays();
    InitialiserAgent();
    // Last step before the base is made: the tables a derived fixture registers here are known
    // when the base is created.
    AvantBase();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  }
  // Registers the other tables a test needs (before its base is created).
  virtual void AvantBase() {}
  void TearDown() override {
    // The base goes before the domain it was made in is forgotten. The request families are then
    // emptied with a null handler and the hooks put back, so that nothing registered here reaches
    // the next test.
    base.reset();
    essai::OublierDomaineDeTest();
    for (uint32_t famille : {0x200000u, 0x5F0000u, 0x600000u, 0x610000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsProfesseur() = crochetsProfesseur_;
    ServicesResponsable() = servicesResponsable_;
    CrochetsAgent() = crochetsAgent_;
    CrochetsParametresBase() = crochetsParametres_;
  }
  // Gives the new record's number, or 0 when the creation is refused, which is how the tests check
  // a refusal. After a success the new staff member is the current one.
  uint32_t Agent(const std::string& nom, const std::string& prenom = "") {
    return CreerAgent(nom, prenom) ? TableAgent().NumeroCourant() : 0;
  }
  TArticleAgent Lire(uint32_t numero) {
    TArticleAgent a{};
    CopierArticleXi(TableAgent().Xi(), numero, &a);
    return a;
  }
  // Goes through the staff record, whose InfosAgent field holds the information record's number.
  // The argument is therefore a staff record number, not that of the information record.
  TArticleInfosAgent Infos(uint32_t agent) {
    TArticleInfosAgent a{};
    LireInfosAgent(Lire(agent).InfosAgent, a);
    return a;
  }
  // Logins are stored encoded, so they are decoded before being compared with plain text.
  static std::string Login(const TArticleInfosAgent& a) { return TCustomCodage::DecoderTexte(a.Login.Lire()); }
  // Hands the bytes to the handler as a received request would, with the current request set
  // first. The tests read 1 as accepted and 0 as refused. The meaning of `parametre` depends on
  // the code: the ident to change, or the method of login generation.
  static uint8_t Requete(uint32_t code, uint32_t parametre, const std::vector<uint8_t>& donnees) {
    DefinirRequeteCourante(code);
    return TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
  }
  // The list form the requests read: a count on four bytes, then four bytes for each ident,
  // little-endian. The idents 7 and 9 give 12 bytes holding 2, 7 and 9.
  static std::vector<uint8_t> Tampon(const std::vector<uint32_t>& idents) {
    std::vector<uint8_t> o(4 + 4 * idents.size());
    octets_le::EcrireU32(o.data(), uint32_t(idents.size()));
    for (size_t i = 0; i < idents.size(); ++i) octets_le::EcrireU32(o.data() + 4 + 4 * i, idents[i]);
    return o;
  }
  // A reference into base 0, so each call reads the counter as it stands at that moment.
  int32_t& Compteur() { return DonnerInfosBase(0).Compteurs[97]; }

  essai::TDossierEssai dossier{"agent"};
  essai::PBaseDomaineDeTest base;

 private:
  TCrochetsProfesseur crochetsProfesseur_;
  TServicesResponsable servicesResponsable_;
  TCrochetsAgent crochetsAgent_;
  TCrochetsParametresBase crochetsParametres_;
};

TEST_F(Agents, ANewBaseHoldsTheFiveDefaultStaffWithTheirFunctionsAndAccess) {
  ASSERT_EQ(TableAgent().Nombre(), 5u);
  // Makes the second staff member current for the calls below that take no number.
  ASSERT_TRUE(LireArticleXi(TableAgent().Xi(), 2));
  EXPECT_EQ(DonnerNomAgent(), "CPE");
  EXPECT_EQ(DonnerLibelleFonctionAgentCourant(), TexteFonction("KorFonctionCPE"));
  // The last argument set to true adds the part in parentheses; the first CPE is the name itself.
  EXPECT_EQ(DonnerNomAgentFormate(0, false, true), "CPE (CPE)");
  EXPECT_EQ(Lire(5).Fonction, 0u);  // the discipline council has none
  for (uint32_t n = 1; n <= 5; ++n) {
    const TArticleInfosAgent i = Infos(n);
    EXPECT_FALSE(Login(i).empty()) << n;
    EXPECT_EQ(TCustomCodage::DecoderTexte(i.MotDePasse.Lire()).size(), 6u) << n;
    EXPECT_EQ(Lire(n).Extrait, 1);
  }
  EXPECT_EQ(CompterAgentsNonInspecteurs(), 5u);
}

TEST_F(Agents, NamesAreUniqueWhateverTheirCaseAndARefusalGivesTheIdentBack) {
  ASSERT_NE(Agent("DURAND", "Marie"), 0u);
  // Both values are taken after the accepted creation and before the refused one. An ident used up
  // by the refusal, or an information record left without its staff member, would show as a
  // difference.
  const int32_t compteur = Compteur();
  const uint32_t infos = TableInfosAgent().Nombre();
  EXPECT_EQ(Agent("durand", "MARIE"), 0u);
  EXPECT_EQ(Compteur(), compteur);
  EXPECT_EQ(TableInfosAgent().Nombre(), infos);
  // The name and first name are compared together: the same name with another first name is
  // accepted.
  EXPECT_NE(Agent("DURAND", "Paul"), 0u);
}

TEST_F(Agents, LoginsFromTheNames) {
  // A short name is filled up to five characters: LI takes MAR from the first name. Without a
  // first name, X is followed by four digits from 0 to 8; the test checks their set and not their
  // values.
  const uint32_t court = Agent("Li", "Marie");
  EXPECT_EQ(Login(Infos(court)), "LIMAR");
  const uint32_t lettre = Agent("X");
  const std::string login = Login(Infos(lettre));
  ASSERT_EQ(login.size(), 5u);
  EXPECT_EQ(login[0], 'X');
  EXPECT_EQ(login.find_first_not_of("012345678", 1), std::string::npos);
  // Two staff of one name: the second takes the suffix; the list generation answers both.
  const uint32_t a = Agent("D'Artagnan", "Jean"), b = Agent("DARTAGNAN", "Paul");
  EXPECT_EQ(Login(Infos(a)), "DARTAGNAN");
  EXPECT_EQ(Login(Infos(b)), "DARTAGNAN1");
  const uint32_t ia = DonnerNumeroAgent(a), ib = DonnerNumeroAgent(b);
  // Parameter 1 chooses the method that joins three letters of the name to two of the first name:
  // DAR and JE, DAR and PA. These differ, so no suffix is needed.
  EXPECT_EQ(Requete(0x80610209, 1, Tampon({ia, ib})), 1);
  EXPECT_EQ(Login(Infos(a)), "DARJE");
  EXPECT_EQ(Login(Infos(b)), "DARPA");
  EXPECT_EQ(Requete(0x80610209, 3, Tampon({ia})), 0);  // no such method
  EXPECT_EQ(Requete(0x80610209, 0, std::vector<uint8_t>{9, 0, 0, 0}), 0);  // the count runs past the data
}

TEST_F(Agents, ALoginStillInUseAfterEveryAttemptIsNotWritten) {
  // The login is made from ZORRO and is still the one held when the name changes below, which is
  // what allows the last check to tell whether anything was written.
  const uint32_t agent = Agent("ZORRO", "Diego");
  const std::string avant = Login(Infos(agent));
  // Every candidate of the name is taken by another record.
  ASSERT_TRUE(CreerInfosAgent("", TLogin::CoderTexte("MARTIN").substr(0, 36), "", false));
  // With the plain MARTIN above, this takes 1001 logins, MARTIN and MARTIN1 to MARTIN1000. The
  // generation must find no free one within its attempts, so a higher limit on them would need a
  // longer loop here.
  for (int i = 1; i <= 1000; ++i)
    ASSERT_TRUE(CreerInfosAgent("", TLogin::CoderTexte("MARTIN" + std::to_string(i)).substr(0, 36), "", false)) << i;
  ASSERT_TRUE(LireArticleXi(TableAgent().Xi(), agent));
  ASSERT_TRUE(ModifierNomAgentCourant("MARTIN"));
  TListeNumerosLocale liste;
  AjouterDansListeNumeros(agent, liste.liste);
  // The list serves both ways: it brings the staff to treat and comes back with those whose login
  // was written. Here it comes back empty.
  GenererLoginsTableauAgents(liste.liste, 0);
  EXPECT_EQ(liste.liste.nombre, 0u);
  EXPECT_EQ(Login(Infos(agent)), avant);
}

TEST_F(Agents, InformationRecordsLoginsAndEMail) {
  const uint32_t agent = Agent("DUPONT", "Jean");
  // Another record with the same decoded login cannot be inserted.
  EXPECT_FALSE(CreerInfosAgent("", TLogin::CoderTexte("DUPONT").substr(0, 36), "", false));
  // Two reads are needed: the staff member becomes current, then the information record he names.
  // The calls on InfosAgentCourant depend on both.
  ASSERT_TRUE(LireArticleXi(TableAgent().Xi(), agent));
  ASSERT_TRUE(LireInfosAgentCourant());
  // The record has no dialling code of its own yet: false gives what it holds, true gives +33 in
  // its place.
  EXPECT_EQ(DonnerIndicatifSMSInfosAgentCourant(false), "");
  EXPECT_EQ(DonnerIndicatifSMSInfosAgentCourant(true), "+33");
  // The formatted SMS number, with its prefix only when asked and when there is a number.
  EXPECT_EQ(DonnerNumeroSMSFormateAgentCourant(true), "");
  ASSERT_TRUE(ModifierNumeroSMSAgentCourant("0612345678"));
  // The same number is asked for in three ways, by the current staff member, by a staff record
  // number and by an information record number, and the three must agree.
  for (const auto& [avec, attendu] : {std::pair{true, "(+33) 06 12 34 56 78"}, std::pair{false, "06 12 34 56 78"}}) {
    EXPECT_EQ(DonnerNumeroSMSFormateAgentCourant(avec), attendu);
    EXPECT_EQ(DonnerNumeroSMSFormateAgent(agent, avec), attendu);
    EXPECT_EQ(DonnerNumeroSMSFormateInfosAgent(AgentCourant().InfosAgent, avec), attendu);
  }
  // A record number beyond the last staff member gives an empty text, even with the prefix asked
  // for.
  EXPECT_EQ(DonnerNumeroSMSFormateAgent(agent + 100, true), "");
  ASSERT_TRUE(LireInfosAgentCourant());
  EXPECT_EQ(InfosAgentCourant().EMailActif, 0);
  // A first address turns the flag on by itself. Later on, replacing an address leaves the flag
  // alone, and emptying it turns the flag off even when it had just been set by hand.
  ASSERT_TRUE(ModifierEMailInfosAgentCourant("jean@ecole.fr"));
  EXPECT_EQ(InfosAgentCourant().EMailActif, 1);
  ASSERT_TRUE(ModifierEMailActifInfosAgentCourant(false));
  ASSERT_TRUE(ModifierEMailInfosAgentCourant("j@ecole.fr"));  // an address replaced keeps the flag
  EXPECT_EQ(InfosAgentCourant().EMailActif, 0);
  ASSERT_TRUE(ModifierEMailActifInfosAgentCourant(true));
  ASSERT_TRUE(ModifierEMailInfosAgentCourant(""));
  EXPECT_EQ(InfosAgentCourant().EMailActif, 0);
  // The password hidden shows as stars; the decoded one stays readable for its owner's screens.
  ASSERT_TRUE(ModifierMotDePasseInfosAgentCourant(TCustomCodage::CoderTexte("SECRET"), true));
  // Five stars for a password of six letters: the mask does not follow the length.
  EXPECT_EQ(DonnerMotDePasseInfosAgentCourant(), "*****");
  EXPECT_EQ(DonnerMotDePasseDecodeInfosAgentCourant(), "SECRET");
  // The base's dialling code reaches every record.
  CrochetsParametresBase().IndicatifModifie.Executer("+262");
  // Counting from 1 to the number of records works because nothing is deleted in this test, so the
  // numbers have no gap.
  for (uint32_t n = 1; n <= TableInfosAgent().Nombre(); ++n) {
    TArticleInfosAgent i;
    ASSERT_TRUE(LireInfosAgent(n, i));
    EXPECT_EQ(i.IndicatifSMS.Lire(), "+262");
  }
}

TEST_F(Agents, InformationRecordsOfOldFilesHaveThePrefixPlus33) {
  // A 9.5 record takes 336 bytes and a 10.0 record 356. The older form has no dialling code, so
  // the +33 found after the conversion does not come from the file.
  const TDispositionFichier& ancienne = TableInfosAgent().DispositionDeVersion({"", 9, 5, 0, 0});
  ASSERT_EQ(ancienne.Taille, 336);
  std::vector<uint8_t> fichier(336);
  octets_le::EcrireU32(fichier.data(), 4);
  // The texts are placed at the offsets of the 336-byte form. Only the ident, the SMS number and
  // the address are filled; the rest stays at zero.
  EcrireTexteCourt(fichier.data() + 205, 20, "0612345678");
  EcrireTexteCourt(fichier.data() + 227, 50, "a@b.fr");
  TArticleInfosAgent a;
  InitialiserArticleInfosAgent(a);
  ASSERT_TRUE(TableInfosAgent().VersMemoire(ancienne, fichier.data(), reinterpret_cast<uint8_t*>(&a), 0));
  EXPECT_EQ(a.IndicatifSMS.Lire(), "+33");
  EXPECT_EQ(a.NumeroSMS.Lire(), "0612345678");
  EXPECT_EQ(a.EMail.Lire(), "a@b.fr");
  EXPECT_EQ(TableInfosAgent().DispositionDeVersion({"", 10, 0, 0, 0}).Taille, 356);
}

TEST_F(Agents, TheOrdersOfTheInformationRecords) {
  const uint32_t agent = Agent("DUPONT", "Jean");
  const uint32_t infos = Lire(agent).InfosAgent;
  // Forty characters are given and 32 are kept: a text that is too long is cut and the order still
  // succeeds.
  EXPECT_TRUE(ExecuterOrdreAdresseInfosAgent(2, infos, std::string(40, 'r')));
  EXPECT_EQ(Infos(agent).Adresse2.Lire(), std::string(32, 'r'));
  EXPECT_TRUE(ExecuterOrdreExpediteursInfosAgent(infos, 2));
  EXPECT_EQ(Infos(agent).ExpediteursAutorises, 2);
  // A country that exists is stored; one that does not is refused and nothing changes.
  const uint32_t france = TablePays().DonnerReference(1);
  ASSERT_NE(france, 0u);
  EXPECT_TRUE(ExecuterOrdrePaysInfosAgent(infos, france));
  EXPECT_EQ(Infos(agent).Pays, france);
  // The order is built by hand here because the test needs its result, where the functions above
  // only answer true or false. It designates the record by ident, hence DonnerNumeroInfosAgent.
  auto* refuse = Creer<TOrdreModifierPaysInfosAgent>(DonnerNumeroInfosAgent(infos), uint32_t{99});
  TResultat* r = refuse->Traiter();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(dynamic_cast<TErreur*>(r)->LeMessage(), "Affectation InfosAgent impossible");
  // The result and the order are freed separately, each by the test: freeing one does not release
  // the other.
  Free(r);
  refuse->Free();
  EXPECT_EQ(Infos(agent).Pays, france);
  // Here the information record itself is unknown, where the order before had a good record and a
  // bad country. The two failures are told apart by their message.
  auto* inconnu = Creer<TOrdreModifierAdresse1InfosAgent>(uint32_t{999}, std::string_view("x"));
  r = inconnu->Traiter();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(dynamic_cast<TErreur*>(r)->LeMessage(), "Impossible de modifier un article inexistant ");
  Free(r);
  inconnu->Free();
}

TEST_F(Agents, ReferencesAndRequests) {
  const uint32_t agent = Agent("DUPONT", "Jean");
  const uint32_t ident = DonnerNumeroAgent(agent);
  // Two steps: the label gives the civility's ident, then the ident gives its record number, which
  // is what the staff record stores.
  const uint32_t mme = DonnerArticleCiviliteDeNumero(DonnerNumeroCiviliteDeLibelle("Mme"));
  ASSERT_NE(mme, 0u);
  ASSERT_TRUE(LireArticleXi(TableAgent().Xi(), agent));
  EXPECT_TRUE(ModifierCiviliteAgentCourant(mme));
  EXPECT_FALSE(ModifierCiviliteAgentCourant(99));  // a record that does not exist: nothing changes
  EXPECT_EQ(Lire(agent).Civilite, mme);
  EXPECT_EQ(DonnerNomAgentFormateDeArticle(agent, 3, true, false), "Mme DUPONT J.");
  // By request an ident that designates no civility clears it.
  std::vector<uint8_t> inconnue(4);
  // The request accepts ident 999 and stores 0, while the direct call above refuses record 99 and
  // keeps the old value.
  octets_le::EcrireU32(inconnue.data(), 999);
  EXPECT_EQ(Requete(0x80610201, ident, inconnue), 1);
  EXPECT_EQ(Lire(agent).Civilite, 0u);
  EXPECT_EQ(Requete(0x80610201, ident, {1, 0}), 0);  // shorter than an ident
  // A short text takes one byte more than its capacity: 31 bytes for the name and 17 for the first
  // name make the 48 of a creation. With 47 the request is refused.
  std::vector<uint8_t> creation(48);
  EcrireTexteCourt(creation.data(), 30, "MARTIN");
  EcrireTexteCourt(creation.data() + 31, 16, "Luc");
  EXPECT_EQ(Requete(0x80610100, 0, std::vector<uint8_t>(creation.begin(), creation.begin() + 47)), 0);
  EXPECT_EQ(Requete(0x80610100, 0, creation), 1);
  // The staff member created by the request is the current one, so his name can be read without
  // looking for him.
  EXPECT_EQ(DonnerNomAgentFormate(2, false, false), "MARTIN Luc");
  // A function list change answers the staff it changed.
  const uint32_t cpe = DonnerFonctionDeLibelle(TexteFonction("KorFonctionCPE"), 0);
  // The parameter is the function's ident, while the staff record stores the function's record
  // number. Ident 4242 designates nobody: it does not stop the change for the other one, and the
  // request still answers 1.
  EXPECT_EQ(Requete(0x80610208, DonnerNumeroFonction(cpe), Tampon({ident, 4242})), 1);
  EXPECT_EQ(Lire(agent).Fonction, cpe);
}

TEST_F(Agents, FormattedNames) {
  const uint32_t agent = Agent("dupont");
  ASSERT_TRUE(LireArticleXi(TableAgent().Xi(), agent));
  // Format 4 gives initials in capitals, with a point when there is only the name and without one
  // when both names are there: D. and then DJ. The other formats keep the letters as they were
  // typed.
  EXPECT_EQ(DonnerNomAgentFormate(4, false, false), "D.");
  EXPECT_EQ(DonnerNomAgentFormate(3, false, false), "dupont");
  EXPECT_EQ(DonnerNomAgentFormate(5, false, false), "");
  ASSERT_TRUE(ModifierPrenomAgentCourant("jean"));
  EXPECT_EQ(DonnerNomAgentFormate(4, false, false), "DJ");
  EXPECT_EQ(DonnerNomAgentFormate(6, false, false), "jean dupont");
  EXPECT_EQ(DonnerDescriptionAgentCourant(), "Ident = " + std::to_string(DonnerNumeroAgent(agent)) +
                                                 ";Nom = 'dupont';Pr\xE9noms = 'jean';");
}

// With the inspectors' disciplines unit: its step takes a deleted agent's relations; the test's
// step, beside it, notes the agents.
class AgentsDisciplines : public Agents {
 protected:
  void AvantBase() override {
    // Saved here and not when the fixture is built, so that what is kept is the state just before
    // the unit adds its steps.
    crochetsDiscipline_.emplace(CrochetsDiscipline(), false);
    InitialiserRelationAgentDiscipline();
  }
  void TearDown() override {
    // The base and the staff tables go first, and the discipline hooks are put back afterwards by
    // the destructor that reset() runs.
    Agents::TearDown();
    crochetsDiscipline_.reset();
  }
  std::optional<TRestaurationCrochets<TCrochetsDiscipline>> crochetsDiscipline_;
};

TEST_F(AgentsDisciplines, DeletionTakesTheInformationRecordAndAnInspectorsRelations) {
  std::vector<uint32_t> relations;
  // The step writes into a local vector, so it is withdrawn by its name at the end of the test,
  // before the vector goes.
  CrochetsAgent().SupprimerRelationsDiscipline.Enregistrer("essai", [&](uint32_t a) { relations.push_back(a); });
  const uint32_t agent = Agent("DUPONT", "Jean");
  const uint32_t infos = Lire(agent).InfosAgent;
  ASSERT_TRUE(LireArticleXi(TableAgent().Xi(), agent));
  EXPECT_TRUE(SupprimerAgentCourant());
  EXPECT_FALSE(EstArticleInfosAgent(infos));
  // The first staff member was not an inspector, so the discipline steps were not called for him,
  // although his information record went.
  EXPECT_TRUE(relations.empty());
  const uint32_t inspecteur = Agent("LEBRUN", "Anne");
  // The function alone makes an inspector. The count below stays at 5: DUPONT is deleted and
  // LEBRUN no longer counts.
  ASSERT_TRUE(ModifierFonctionAgentCourant(DonnerFonctionIPR()));
  EXPECT_TRUE(EstAgentCourantInspecteur());
  EXPECT_EQ(CompterAgentsNonInspecteurs(), 5u);
  // The deletion takes an ident, while the steps receive the record number; the comparison below
  // is therefore made with `inspecteur` itself.
  EXPECT_TRUE(SupprimerAgent(DonnerNumeroAgent(inspecteur)));
  EXPECT_EQ(relations, std::vector<uint32_t>{inspecteur});
  CrochetsAgent().SupprimerRelationsDiscipline.Retirer("essai");
}

TEST_F(Agents, DeletingACivilityClearsItFromTheStaff) {
  const uint32_t agent = Agent("DUPONT", "Jean");
  ASSERT_TRUE(RechercherCivilite("Mme"));
  const uint32_t mme = TableCivilite().NumeroCourant();
  ASSERT_TRUE(LireArticleXi(TableAgent().Xi(), agent));
  ASSERT_TRUE(ModifierCiviliteAgentCourant(mme));
  // SupprimerCivilite deletes the current civility, so Mme is made current again after the change
  // to the staff member.
  ASSERT_TRUE(LireArticleXi(TableCivilite().Xi(), mme));
  ASSERT_TRUE(SupprimerCivilite());
  EXPECT_EQ(Lire(agent).Civilite, 0u);
}

TEST_F(Agents, TheCurrentStaffMembersInformation) {
  const uint32_t agent = Agent("DUPONT", "Jean");
  ASSERT_TRUE(LireArticleXi(TableAgent().Xi(), agent));
  // The login is trimmed and put in capitals before it is stored.
  EXPECT_TRUE(ModifierLoginAgentCourant("  jdupont "));
  EXPECT_EQ(DonnerLoginAgentCourant(), "JDUPONT");
  EXPECT_TRUE(ModifierAdresseAgentCourant(1, "1 rue Haute"));
  EXPECT_EQ(Infos(agent).Adresse1.Lire(), "1 rue Haute");
  EXPECT_TRUE(ModifierEMailAgentCourant("j@ecole.fr"));
  EXPECT_EQ(DonnerEMailAgentCourant(), "j@ecole.fr");
  EXPECT_TRUE(ModifierMotDePasseCodeAgentCourant(TCustomCodage::CoderTexte("ABC234")));
  EXPECT_EQ(DonnerMotDePasseAgentCourant(), "ABC234");  // an administration session: not hidden
  // The changes above are written in the information record, yet the staff table must still stand
  // on the same member: callers chain these calls without reading him again.
  EXPECT_EQ(TableAgent().NumeroCourant(), agent);
}

TEST_F(Agents, SMSCountsAndExtraction) {
  // One staff member for each case: no number, a number of ten digits and a number of two.
  const uint32_t sans = Agent("A", "a"), valide = Agent("B", "b"), invalide = Agent("C", "c");
  for (const auto& [agent, numero] : std::vector<std::pair<uint32_t, std::string>>{{valide, "0612345678"}, {invalide, "12"}}) {
    ASSERT_TRUE(LireArticleXi(TableAgent().Xi(), agent));
    TTableDomaine::TPosition position(TableInfosAgent());
    ASSERT_TRUE(LireInfosAgentCourant());
    ASSERT_TRUE(ModifierNumeroSMSInfosAgentCourant(numero));
    ASSERT_TRUE(ModifierAccepteSMSInfosAgentCourant(true));
  }
  // The rule for a valid number comes from a hook, so the test installs its own: prefix +33 and
  // ten characters. 0612345678 passes and 12 does not, and each of the three staff falls into
  // exactly one count.
  CrochetsAgent().EstNumeroSMSValide.Installer(
      "essai", [](const std::string& indicatif, const std::string& numero) { return indicatif == "+33" && numero.size() == 10; });
  TListeNumerosLocale liste;
  for (uint32_t a : {sans, valide, invalide}) AjouterEnFinDeListeNumeros(a, liste.liste);
  EXPECT_EQ(CompterAgentsAvecSMSValide(liste.liste), 1u);
  EXPECT_EQ(CompterAgentsAvecSMSInvalide(liste.liste), 1u);
  EXPECT_EQ(CompterAgentsSansSMS(liste.liste), 1u);
  // The one left extracted is the member whose number is invalid, not the one who has none. The
  // five default staff, extracted when the base is made, no longer are.
  ExtraireAgentsSansSMS(liste.liste);
  EXPECT_EQ(CompterAgentsExtraits(), 1u);
  EXPECT_EQ(Lire(invalide).Extrait, 1);
  EXPECT_EQ(Lire(valide).Extrait, 0);
}

TEST_F(Agents, ImportFromAnotherBase) {
  const uint32_t existant = Agent("DUPONT", "Jean");
  const uint32_t mme = DonnerArticleCiviliteDeNumero(DonnerNumeroCiviliteDeLibelle("Mme"));
  TTranslateurCle translateur;
  // A translation goes from a record number of the source base to one of this base, under a key
  // for each table. Civility 40 becomes this base's Mme.
  translateur.AjouterTraduction(".CIV", 40, mme);
  TArticleAgent source;
  InitialiserArticleAgent(source);
  source.Nom.Ecrire("MARTIN");
  source.Prenom.Ecrire("Anne");
  source.Civilite = 40;
  source.Fonction = 41;  // no translation
  source.Utilisateur = 3;
  source.Liste = 1;
  // 900 is the staff member's number in the source base. The import records its translation under
  // .AGE, so that records imported later can find the new one.
  const uint32_t importe = ImporterAgent(source, 900, translateur);
  ASSERT_NE(importe, 0u);
  const TArticleAgent a = Lire(importe);
  EXPECT_EQ(a.Civilite, mme);
  // A reference without translation becomes 0 and does not stop the import. The user's number is
  // dropped too, while the Liste flag is kept.
  EXPECT_EQ(a.Fonction, 0u);
  EXPECT_EQ(a.Utilisateur, 0u);
  EXPECT_EQ(a.Liste, 1);
  EXPECT_TRUE(EstArticleInfosAgent(a.InfosAgent));
  uint32_t traduit = 0;
  ASSERT_TRUE(translateur.ChercherTraduction(".AGE", 900, traduit));
  EXPECT_EQ(traduit, importe);
  // A staff member of the same names is kept as it stands.
  source.Nom.Ecrire("dupont");
  source.Prenom.Ecrire("JEAN");
  // The names match whatever their case, and the number of the member already there is returned.
  // His civility stays at 0 although the source has one.
  EXPECT_EQ(ImporterAgent(source, 901, translateur), existant);
  EXPECT_EQ(Lire(existant).Civilite, 0u);
}

TEST_F(Agents, Version8RecordsAndTheirInformationAfterLoad) {
  const TDispositionFichier& v8 = TableAgent().DispositionDeVersion({"", 8, 0, 0, 0});
  ASSERT_EQ(v8.Taille, 36);
  EXPECT_EQ(TableAgent().DonnerClassePourVersion({"", 8, 0, 0, 0}), "TNetAgent8_0_0");
  // A version without a class of its own takes that of an earlier one: 9.5 answers the class of
  // 9.0.
  EXPECT_EQ(TableAgent().DonnerClassePourVersion({"", 9, 5, 0, 0}), "TNetAgent9_0_0");
  // The 36 bytes are the ident (4), a text of 3 letters (4 with its extra byte), a name of 26 (27)
  // and one last byte. No room is left for a civility, a function, an information record or a
  // user, so these are expected at 0.
  std::vector<uint8_t> fichier(36);
  octets_le::EcrireU32(fichier.data(), 77);
  EcrireTexteCourt(fichier.data() + 4, 3, "ZZZ");
  EcrireTexteCourt(fichier.data() + 8, 26, "ANCIEN");
  fichier[35] = 1;
  TArticleAgent a;
  InitialiserArticleAgent(a);
  ASSERT_TRUE(TableAgent().VersMemoire(v8, fichier.data(), reinterpret_cast<uint8_t*>(&a), 0));
  EXPECT_EQ(a.Ident, 77u);
  EXPECT_EQ(a.Nom.Lire(), "ANCIEN");
  EXPECT_EQ(a.Liste, 1);
  EXPECT_EQ(a.Extrait, 1);
  EXPECT_EQ(a.Civilite + a.Fonction + a.InfosAgent + a.Utilisateur, 0u);
  // Inserted as a load would, the after-load step gives it an information record.
  a.Position = 0;
  // AjouterXi inserts what the table's current record holds, so the converted record is copied
  // there first.
  std::memcpy(TableAgent().Article(), &a, sizeof a);
  ASSERT_TRUE(AjouterXi(TableAgent().Xi()));
  // Exactly one record is made: the five default staff already have theirs.
  EXPECT_EQ(CreerInfosAgentsManquantes(), 1u);
  // 77 is the ident read from the old file, not a record number, so the search is made by ident.
  // The login made for the record comes from its name.
  ASSERT_TRUE(PositionnerAgentSurNumero(77));
  EXPECT_EQ(DonnerLoginAgentCourant(), "ANCIEN");
}

}  // namespace
}  // namespace korvale
