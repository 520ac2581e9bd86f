// The deletion rules of every reference field, over the tables the server starts: for each field, a
// record naming a fresh owner is made, the owner is deleted through its production deletion, and
// then no record names the freed number; the next owner created finds nothing attached to it. The
// fields are walked as registered, so a table added later is covered without a line here.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "domain/DemarrageDomaine.h"
#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/schoollife/KorCourrierEnvoye.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/Octets.h"
#include "messaging/sms/KorSMSType.h"
#include "netbase/FormatterEssai.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "platform/AffichageMessage.h"
#include "programs/DemarrageServeur.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

std::string NomChamp(const TTableDomaine& t, size_t champ) {
  return std::string(t.Description().Extension) + "." + t.Description().Champs[champ].Nom;
}

// Every reference field of the current base that holds record `numero` of the table of
// `extension`, as "<table>.<field>" (a field that keeps its number on purpose is not counted).
std::vector<std::string> QuiNomme(std::string_view extension, uint32_t numero) {
  std::vector<std::string> trouves;
  for (TTableDomaine* t : TablesDomaineEnregistrees()) {
    if (t->Xi() == nullptr) continue;
    const auto& champs = t->Description().Champs;
    t->Parcourir([&] {
      for (size_t i = 1; i < champs.size(); ++i) {
        const TNatureChamp& n = champs[i].Nature;
        if (n.Genre == TGenreChamp::Reference && n.TableReferencee != nullptr && extension == n.TableReferencee &&
            n.Regle != TRegleSuppression::Conserver && octets_le::LireU32(t->Article() + champs[i].Offset) == numero)
          trouves.push_back(NomChamp(*t, i));
      }
      return false;
    });
  }
  return trouves;
}

// A new record of `t`: the blank record, each text a name no other record holds (so that unique
// keys on names do not refuse it), `remplir` then; its number, 0 when refused.
uint32_t NouvelArticle(TTableDomaine& t, const std::function<void(uint8_t*)>& remplir = nullptr) {
  static int compteur = 0;
  std::vector<uint8_t> a(t.Description().TailleMemoire);
  t.InitialiserArticle(a.data());
  const std::string nom = "R" + std::to_string(++compteur);
  for (const TChampTable& c : t.Description().Champs)
    if (c.Nature.Genre == TGenreChamp::Texte && c.Largeur > nom.size()) {
      a[c.Offset] = uint8_t(nom.size());
      std::copy(nom.begin(), nom.end(), a.begin() + c.Offset + 1);
    }
  if (remplir) remplir(a.data());
  return t.Creer(a.data()) ? t.NumeroCourant() : 0;
}

// The owner's deletion as production runs it: its family's 0x0300 on its ident, as a client sends
// it; a table without that code (or whose row refuses it) goes by the engine's deletion, the one
// every unit's routine ends in.
void SupprimerEnProduction(TTableDomaine& t, uint32_t numero) {
  const uint32_t ident = t.DonnerIdent(numero);
  if (t.Description().Famille != 0) {
    const uint32_t code = t.CodeRequete(OP_SUPPRIMER);
    DefinirRequeteCourante(code);
    TraiterRequeteRadirir(code, ident, 0, nullptr);
    ViderPileTraitement();
  }
  if (t.Existe(numero) && t.DonnerIdent(numero) == ident) t.SupprimerDeIdent(ident);
}

class ReglesSuppression : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    donnees_ = new essai::TDossierEssai("reglessuppression_donnees");
    essai::PreparerDomaineDeTest();
    FinaliserDomaine();
    std::ostringstream erreurs;
    ASSERT_TRUE(DemarrerUnitesServeur({"korvale-server", "--donnees", donnees_->chemin.string()}, erreurs))
        << erreurs.str();
  }
  static void TearDownTestSuite() {
    FinaliserDomaine();
    delete donnees_;
    donnees_ = nullptr;
  }
  // A refused deletion's message goes where a server without a window writes it, whatever
  // message window an earlier test left installed (a modal box would wait for a loop).
  void SetUp() override {
    afficheur_ = &DonnerAfficheurMessages();
    DefinirAfficheurMessages(nullptr);
  }
  void TearDown() override { DefinirAfficheurMessages(afficheur_); }
  // Made by each run of the suite (a repeated run starts it again after its end freed it).
  static inline essai::TDossierEssai* donnees_ = nullptr;
  essai::TDossierEssai dossier{"reglessuppression"};
  IAfficheurMessages* afficheur_ = nullptr;
};

TEST_F(ReglesSuppression, EveryReferenceStatesItsRuleAndNoneOutlivesItsOwnersDeletion) {
  essai::PBaseDomaineDeTest base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  EtatEnvoiDeTest envoi;
  size_t champs = 0, essayes = 0, reattribues = 0;
  size_t parRegle[5] = {};
  std::vector<std::string> nonEssayes;
  std::set<std::string> essayesNoms;
  for (TTableDomaine* t : TablesDomaineEnregistrees()) {
    const auto& liste = t->Description().Champs;
    for (size_t i = 1; i < liste.size(); ++i) {
      const TNatureChamp& n = liste[i].Nature;
      if (n.Genre != TGenreChamp::Reference) continue;
      ++champs;
      ++parRegle[size_t(n.Regle)];
      const std::string nom = NomChamp(*t, i);
      EXPECT_TRUE(EstRegleSuppressionValide(n)) << nom;
      TTableDomaine* proprietaire = DonnerTableDomaine(n.TableReferencee);
      if (t->Xi() == nullptr || proprietaire == nullptr || proprietaire->Xi() == nullptr) {
        nonEssayes.push_back(nom + " (table absente)");
        continue;
      }
      const uint32_t owner = NouvelArticle(*proprietaire);
      if (owner == 0) {
        nonEssayes.push_back(nom + " (propri\xE9taire refus\xE9)");
        continue;
      }
      const uint32_t referant =
          NouvelArticle(*t, [&](uint8_t* a) { octets_le::EcrireU32(a + liste[i].Offset, owner); });
      if (referant == 0 || !proprietaire->Existe(owner)) {
        nonEssayes.push_back(nom + " (r\xE9" "f\xE9rant refus\xE9)");
        continue;
      }
      const uint32_t identReferant = t->DonnerIdent(referant);
      SupprimerEnProduction(*proprietaire, owner);
      if (proprietaire->Existe(owner)) {
        nonEssayes.push_back(nom + " (suppression refus\xE9" "e)");
        continue;
      }
      ++essayes;
      essayesNoms.insert(nom);
      EXPECT_EQ(QuiNomme(n.TableReferencee, owner), std::vector<std::string>{}) << nom;
      // A cascade took the referring record (an owner's own cascade may take it under any rule).
      const bool garde = t->Existe(referant) && t->DonnerIdent(referant) == identReferant;
      if (n.Regle == TRegleSuppression::Cascade) {
        EXPECT_FALSE(garde) << nom;
      }
      // The next owner: most often the freed number, and nothing attached to it either way.
      const uint32_t suivant = NouvelArticle(*proprietaire);
      if (suivant == owner) ++reattribues;
      if (suivant != 0) {
        EXPECT_EQ(QuiNomme(n.TableReferencee, suivant), std::vector<std::string>{}) << nom;
      }
      // Neither stays for the next field: their blank values would take the unique keys.
      if (garde) t->SupprimerDeIdent(identReferant);
      if (suivant != 0) proprietaire->SupprimerDeIdent(proprietaire->DonnerIdent(suivant));
    }
  }
  std::ostringstream texte;
  for (const std::string& s : nonEssayes) texte << s << "\n";
  RecordProperty("champs", int(champs));
  RecordProperty("essayes", int(essayes));
  RecordProperty("reattribues", int(reattribues));
  std::cout << champs << " reference fields (" << parRegle[size_t(TRegleSuppression::Effacer)] << " Effacer, "
            << parRegle[size_t(TRegleSuppression::Cascade)] << " Cascade, "
            << parRegle[size_t(TRegleSuppression::Refuser)] << " Refuser, "
            << parRegle[size_t(TRegleSuppression::Conserver)] << " Conserver), " << essayes << " deleted through their owner, " << reattribues
            << " numbers given again\nnot tried:\n"
            << texte.str();
  EXPECT_GT(champs, 250u);
  EXPECT_GT(reattribues, essayes / 2);
  // The references that outlived their owners before the rules.
  for (const char* cas : {".PUN.NumeroAgentDemandeur", ".PRP.NoAgentSurveillant", ".SUI.AgentEnvoi", ".SUI.AgentReponse",
                          ".SAN.NumeroAgent", ".DOS.NumeroAgent", ".EVE.Agent", ".CMO.Agent", ".RAD.Agent", ".NOE.Devoir",
                          ".APA.Service", ".REI.Service", ".HIS.NumeroEtablissement", ".ABR.Eleve", ".CMT.Eleve",
                          ".REC.Eleve", ".RPE.Eleve", ".SVS.NumeroEleve"})
    EXPECT_TRUE(essayesNoms.count(cas) == 1) << cas << " not tried";
}

// The records that name another by a kind and a number (sent letters, SMS, follow-ups, web
// connection statistics): for each kind a table lists, a record naming a fresh owner of the kind's
// table is made, the owner is deleted through its production deletion, and then no record names
// the freed number by that kind.
TEST_F(ReglesSuppression, EveryKindOfAReferenceByKindGoesWithItsOwnersDeletion) {
  essai::PBaseDomaineDeTest base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  EtatEnvoiDeTest envoi;
  size_t essayes = 0;
  std::vector<std::string> nonEssayes;
  std::set<std::string> essayesNoms;
  for (TTableDomaine* t : TablesDomaineEnregistrees()) {
    const TReferenceParGenre* r = t->Description().ReferenceParGenre;
    if (r == nullptr || t->Xi() == nullptr) continue;
    const TChampTable& genre = t->Description().Champs[size_t(r->ChampGenre)];
    const TChampTable& champ = t->Description().Champs[size_t(r->Champ)];
    for (const TGenreReference& g : r->Genres) {
      const std::string nom = std::string(t->Description().Extension) + " kind " + std::to_string(g.Genre);
      TTableDomaine* proprietaire = DonnerTableDomaine(g.Table);
      ASSERT_TRUE(proprietaire != nullptr && proprietaire->Xi() != nullptr) << nom;
      const uint32_t owner = NouvelArticle(*proprietaire);
      const uint32_t referant = owner == 0 ? 0 : NouvelArticle(*t, [&](uint8_t* a) {
        a[genre.Offset] = g.Genre;
        octets_le::EcrireU32(a + champ.Offset, owner);
      });
      if (referant == 0) {
        nonEssayes.push_back(nom);
        continue;
      }
      const uint32_t identReferant = t->DonnerIdent(referant);
      ASSERT_EQ(t->NumerosReferantParGenre(g.Table, owner), std::vector<uint32_t>{referant}) << nom;
      SupprimerEnProduction(*proprietaire, owner);
      ASSERT_FALSE(proprietaire->Existe(owner)) << nom;
      ++essayes;
      essayesNoms.insert(nom);
      EXPECT_TRUE(t->NumerosReferantParGenre(g.Table, owner).empty()) << nom;
      const bool garde = t->Existe(referant) && t->DonnerIdent(referant) == identReferant;
      EXPECT_EQ(garde, g.Regle == TRegleSuppression::Effacer) << nom;
      const uint32_t suivant = NouvelArticle(*proprietaire);
      if (suivant != 0) {
        EXPECT_TRUE(t->NumerosReferantParGenre(g.Table, suivant).empty()) << nom;
        proprietaire->SupprimerDeIdent(proprietaire->DonnerIdent(suivant));
      }
      if (garde) t->SupprimerDeIdent(identReferant);
    }
  }
  for (const std::string& n : nonEssayes) std::cout << "not tried (a record refused): " << n << "\n";
  // The kinds each table declares.
  const std::pair<const char*, size_t> declares[] = {
      {".ENV", 6},  // the sent letters
      {".SMS", 4},
      {".SUI", 5},  // the follow-ups
      {".STU", 5},  // the web users' connections
  };
  size_t attendus = 0;
  for (const auto& [extension, nombre] : declares) attendus += nombre;
  EXPECT_EQ(essayes + nonEssayes.size(), attendus);
  EXPECT_GE(essayes, 10u);
  // The kinds that outlived their owners before their rules: the letters to an internship master
  // or a staff member (both kinds), the SMS to a staff member or an internship master, the
  // follow-ups of a meal absence, the connections of every kind of web user.
  for (const char* cas : {".ENV kind 3", ".ENV kind 4", ".ENV kind 5", ".SMS kind 3", ".SMS kind 4", ".SUI kind 3",
                          ".STU kind 1", ".STU kind 2", ".STU kind 3", ".STU kind 4", ".STU kind 5"})
    EXPECT_TRUE(essayesNoms.count(cas) == 1) << cas << " not tried";
}

// An internship master's table has no request family: his production deletion is his deletion
// order, which takes the letters and the SMS sent to him by their kinds' rules as the engine's does.
TEST_F(ReglesSuppression, AnInternshipMastersDeletionOrderTakesTheLettersAndSMSSentToHim) {
  essai::PBaseDomaineDeTest base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  EtatEnvoiDeTest envoi;
  TTableDomaine& maitres = TableMaitreDeStage();
  const uint32_t maitre = NouvelArticle(maitres);
  ASSERT_NE(maitre, 0u);
  const std::pair<const char*, uint8_t> referants[] = {{".ENV", GDC_MaitreDeStage}, {".SMS", GDS_MaitreDeStage}};
  for (const auto& [extension, genre] : referants) {
    TTableDomaine& t = *DonnerTableDomaine(extension);
    const TReferenceParGenre& r = *t.Description().ReferenceParGenre;
    const uint32_t referant = NouvelArticle(t, [&, genre = genre](uint8_t* a) {
      a[t.Description().Champs[size_t(r.ChampGenre)].Offset] = genre;
      octets_le::EcrireU32(a + t.Description().Champs[size_t(r.Champ)].Offset, maitre);
    });
    ASSERT_EQ(t.NumerosReferantParGenre(".MDS", maitre), std::vector<uint32_t>{referant}) << extension;
  }
  ASSERT_TRUE(maitres.SurReference(maitre, [] { return SupprimerMaitreDeStage(); }));
  ASSERT_FALSE(maitres.Existe(maitre));
  for (const auto& [extension, genre] : referants)
    EXPECT_TRUE(DonnerTableDomaine(extension)->NumerosReferantParGenre(".MDS", maitre).empty()) << extension;
}

// A period 0 means "the whole year": a record of a deleted period goes with it, never turned into a
// yearly record; an assignment's grades stay, without their assignment, as a deleted assignment's do.
TEST_F(ReglesSuppression, APeriodsRecordsGoWithItAndAnAssignmentsGradesStayWithoutIt) {
  essai::PBaseDomaineDeTest base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  EtatEnvoiDeTest envoi;
  TTableDomaine& periodes = *DonnerTableDomaine(".PER");
  TTableDomaine& rps = *DonnerTableDomaine(".RPS");
  const int16_t champPeriode = [&] {
    for (size_t i = 0; i < rps.Description().Champs.size(); ++i)
      if (std::string_view(rps.Description().Champs[i].Nom) == "Periode") return int16_t(i);
    return AUCUN_CHAMP;
  }();
  ASSERT_NE(champPeriode, AUCUN_CHAMP);
  const uint16_t offset = rps.Description().Champs[size_t(champPeriode)].Offset;
  const uint32_t periode = NouvelArticle(periodes);
  ASSERT_NE(periode, 0u);
  const uint32_t annuel = NouvelArticle(rps);
  const uint32_t dePeriode = NouvelArticle(rps, [&](uint8_t* a) { octets_le::EcrireU32(a + offset, periode); });
  ASSERT_NE(annuel, 0u);
  ASSERT_NE(dePeriode, 0u);
  SupprimerEnProduction(periodes, periode);
  ASSERT_FALSE(periodes.Existe(periode));
  EXPECT_TRUE(rps.Existe(annuel));
  EXPECT_FALSE(rps.Existe(dePeriode));
  EXPECT_EQ(rps.NumerosReferant(champPeriode, periode), std::vector<uint32_t>{});

  TTableDomaine& devoirs = *DonnerTableDomaine(".DEV");
  TTableDomaine& notes = *DonnerTableDomaine(".NOE");
  int16_t champDevoir = AUCUN_CHAMP;
  for (size_t i = 0; i < notes.Description().Champs.size(); ++i)
    if (std::string_view(notes.Description().Champs[i].Nom) == "Devoir") champDevoir = int16_t(i);
  ASSERT_NE(champDevoir, AUCUN_CHAMP);
  const uint32_t devoir = NouvelArticle(devoirs);
  ASSERT_NE(devoir, 0u);
  const uint16_t offsetDevoir = notes.Description().Champs[size_t(champDevoir)].Offset;
  const uint32_t note = NouvelArticle(notes, [&](uint8_t* a) { octets_le::EcrireU32(a + offsetDevoir, devoir); });
  ASSERT_NE(note, 0u);
  const uint32_t identNote = notes.DonnerIdent(note);
  SupprimerEnProduction(devoirs, devoir);  // 0x80340300
  ASSERT_FALSE(devoirs.Existe(devoir));
  ASSERT_TRUE(notes.Existe(note));
  EXPECT_EQ(notes.DonnerIdent(note), identNote);
  std::vector<uint8_t> apres(notes.Description().TailleMemoire);
  CopierArticleXi(notes.Xi(), note, apres.data());
  EXPECT_EQ(octets_le::LireU32(apres.data() + offsetDevoir), 0u);
  // The next assignment takes the number and shows no grade.
  const uint32_t suivant = NouvelArticle(devoirs);
  ASSERT_NE(suivant, 0u);
  EXPECT_EQ(notes.NumerosReferant(champDevoir, suivant), std::vector<uint32_t>{});
}

}  // namespace
}  // namespace korvale
