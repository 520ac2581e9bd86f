/*
 * Exercises the items published to classes and groups, the answers students give to them, and the
 * answer lists and categories they refer to. Records are created by direct calls or by requests
 * holding a fixed-size block, then read back as copies, along with the notices and replies that
 * follow. Requests and replies carry idents, while references stored in records are record
 * numbers, with 0 for none; Ident converts from the second to the first. Much of the checking
 * concerns deletion: what goes with a record, what is merely unlinked and what must stay.
 */
#include "web/tables/KorInfosDiverses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorGroupe.h"
#include "web/tables/KorCategorieActualite.h"
#include "web/tables/KorPublicationInfosDiverses.h"
#include "tests/web/tables/TablesWebDeTest.h"

namespace korvale {
namespace {

constexpr uint8_t CREATION = CM_Creation, SUPPRESSION = CM_Suppression;

class InfosDiverses : public essai::TablesWebDeTest {
 protected:
  // The 712-byte creation block of an item.
  static std::string BlocItem(const std::string& titre, uint32_t categorie = 0, uint32_t enumere = 0,
                              uint32_t texteLong = 0) {
    // The widths 4 + 4 + 255 + 255 + 151 + 1 + 2, three reals of 8, then 1 + 3 + 4 + 4 + 4 add up
    // to 712. The zeros after GRI_Texte bring the first real to offset 672, a multiple of 8, and
    // the three after U8(1) bring the long text's ident to offset 700; dropping them would shift
    // the fields that follow.
    return essai::TDonnees()
        .U32(categorie).U32(enumere).Texte(titre, 255).Texte("signature", 255).Texte("question", 151)
        .U8(GRI_Texte).Zeros(2).Reel(46000).Reel(46001).Reel(46030).U8(1).Zeros(3).U32(texteLong).U32(7).Zeros(4)
        .octets;
  }
  uint32_t Item(const std::string& titre, uint32_t categorie = 0, uint32_t enumere = 0, uint32_t texteLong = 0) {
    // Gives the record number, not the ident, and 0 when the creation is refused, so a test can
    // expect a refusal by comparing with 0. NumeroCourant has to be read right after the request,
    // while the table is still on the new record.
    return Requete(0x80770100, 0, BlocItem(titre, categorie, enumere, texteLong)) == 1 ? TableInfosDiverses().NumeroCourant()
                                                                                        : 0;
  }
  static TArticleInfosDiverses LuItem(uint32_t n) { return CopieArticle<TArticleInfosDiverses>(TableInfosDiverses(), n); }
  static uint32_t Ident(TTableDomaine& t, uint32_t n) { return t.DonnerIdent(n); }
  // An answer of a student to an item on `date`, with a long text.
  static uint32_t Reponse(uint32_t item, uint32_t eleve, double date) {
    const uint8_t choix[7] = {2, 0, 0, 0, 0, 0, 0};
    const uint32_t texte = CreerChaineTexteLong("ma r\xE9ponse");
    return CreerReponseQuestionnaire(item, eleve, choix, 1, texte, date) ? TableReponseQuestionnaire().NumeroCourant()
                                                                          : 0;
  }
  static uint32_t Eleve(const std::string& nom) {
    return CreerEleve(nom, "Jean", 0, 38000) ? TableEleve().NumeroCourant() : 0;
  }
  static uint32_t Classe(const std::string& nom) { return CreerClasse(nom) ? TableClasse().NumeroCourant() : 0; }
  static uint32_t Groupe(const std::string& nom) { return CreerGroupe(nom) ? TableGroupe().NumeroCourant() : 0; }
  size_t NoticesDe(uint8_t commande, const TTableDomaine& table) const {
    size_t n = 0;
    // The condition yields 0 or 1, which is added to n, so a notice counts when both its command
    // and its table match.
    for (const auto& [c, t] : Notices()) n += c == commande && t == uint32_t(table.NumeroTable());
    return n;
  }
};

TEST_F(InfosDiverses, ItemCreationLooksReferencesUpAndKeepsTitlesUnique) {
  const uint32_t categorie = TableCategorieActualite().DonnerReference(2);
  ASSERT_NE(categorie, 0u);  // a default category
  ASSERT_TRUE(CreerInternetEnumere("Oui-Non", 0));
  const uint32_t liste = TableInternetEnumere().NumeroCourant();

  // The literal is split after \xE9 because e is a hexadecimal digit: in one piece, the escape
  // would read as \xE9e, too large for a char.
  const uint32_t connu = Item("Sortie au mus\xE9" "e", 2, Ident(TableInternetEnumere(), liste));
  ASSERT_NE(connu, 0u);
  // The block named category 2 by its ident, but the record holds its record number.
  EXPECT_EQ(LuItem(connu).Categorie, categorie);
  EXPECT_EQ(LuItem(connu).Enumere, liste);
  EXPECT_EQ(LuItem(connu).Texte3.Lire(), "question");
  EXPECT_EQ(LuItem(connu).FinPublication, 46030);
  EXPECT_EQ(LuItem(connu).Nombre, 7);
  // Unknown category and answer list: an item without them.
  const uint32_t inconnu = Item("Kermesse", 999, 999);
  ASSERT_NE(inconnu, 0u);
  EXPECT_EQ(LuItem(inconnu).Categorie, 0u);
  EXPECT_EQ(LuItem(inconnu).Enumere, 0u);
  // A title another item holds, whatever its case, is refused: on creation and on change.
  EXPECT_EQ(Item("KERMESSE"), 0u);
  // A text travels as a length byte, here 8, followed by that many letters.
  const std::string titre = essai::TDonnees().U8(8).octets + "kermesse";
  EXPECT_EQ(Requete(0x80770203, Ident(TableInfosDiverses(), connu), titre), 0);
  EXPECT_EQ(LuItem(connu).Titre.Lire(), "Sortie au mus\xE9" "e");
}

TEST_F(InfosDiverses, ItemCodesOfTheFamily) {
  const uint32_t item = Item("F\xEAte");
  const uint32_t ident = Ident(TableInfosDiverses(), item);
  ASSERT_TRUE(CreerInternetEnumere("Couleurs", 0));
  const uint32_t liste = TableInternetEnumere().NumeroCourant();
  // The cases run in order on the same item, so the checks after the loop see their combined
  // effect: the list and category set by the first two, the title left as it was, and the item
  // still there after the refused last code.
  struct {
    uint32_t code, parametre;
    std::string donnees;
    uint8_t attendu;
  } const cas[] = {
      {0x80770201, ident, essai::TDonnees().U32(Ident(TableInternetEnumere(), liste)).octets, 1},
      {0x8077020D, ident, essai::TDonnees().U32(3).octets, 1},
      {0x8077020B, ident, essai::TDonnees().U8(3).octets + "abc", 1},  // accepted, nothing written
      {0x8077020B, 9999, essai::TDonnees().U8(3).octets + "abc", 0},   // no such item
      {0x80770202, ident, essai::TDonnees().U32(1).octets, 0},         // no such code
      {0x80770301, 0, essai::TDonnees().U32(1).U32(ident).octets, 0},
  };
  for (const auto& c : cas) EXPECT_EQ(Requete(c.code, c.parametre, c.donnees), c.attendu) << std::hex << c.code;
  EXPECT_EQ(LuItem(item).Enumere, liste);
  EXPECT_EQ(LuItem(item).Categorie, TableCategorieActualite().DonnerReference(3));
  EXPECT_EQ(LuItem(item).Titre.Lire(), "F\xEAte");
  // An unknown ident clears the reference.
  EXPECT_EQ(Requete(0x80770201, ident, essai::TDonnees().U32(777).octets), 1);
  EXPECT_EQ(LuItem(item).Enumere, 0u);
  EXPECT_TRUE(TableInfosDiverses().Existe(item));
  EXPECT_EQ(DonnerReferenceInfosDiverses(ident), item);
}

TEST_F(InfosDiverses, DeletingAnItemTakesItsPublicationsLongTextAndAnswers) {
  const uint32_t texte = CreerChaineTexteLong("Le corps du message");
  const uint32_t item = Item("Voyage", 0, 0, Ident(TableTexteLong(), texte));
  ASSERT_EQ(LuItem(item).TexteLong, texte);
  // This second item shares the class and student e1 with the first, so a deletion that went by
  // class or by student alone would take too much and be noticed.
  const uint32_t autre = Item("Autre");
  const uint32_t classe = Classe("6A"), groupe = Groupe("Latin");
  const uint32_t e1 = Eleve("Durand"), e2 = Eleve("Martin");
  ASSERT_TRUE(CreerRelationClasseInfosDiverses(classe, item));
  ASSERT_TRUE(CreerRelationGroupeInfosDiverses(item, groupe));
  ASSERT_TRUE(CreerRelationClasseInfosDiverses(classe, autre));
  const uint32_t r1 = Reponse(item, e1, 46005), r2 = Reponse(item, e2, 46006), gardee = Reponse(autre, e1, 46005);
  // The product is 0 if one of the three creations failed, which checks them in one go.
  ASSERT_NE(r1 * r2 * gardee, 0u);
  // Noted before the deletion, because afterwards record r1 is gone and its text could no longer
  // be found through it.
  const uint32_t texteReponse = CopieArticle<TArticleReponseQuestionnaire>(TableReponseQuestionnaire(), r1).TexteLong;

  const size_t avant = Notices().size();
  EXPECT_EQ(Requete(0x80770300, Ident(TableInfosDiverses(), item)), 1);
  EXPECT_FALSE(TableInfosDiverses().Existe(item));
  EXPECT_TRUE(RelationsClasseDeInfosDiverses(item).empty());
  EXPECT_TRUE(RelationsGroupeDeInfosDiverses(item).empty());
  EXPECT_FALSE(ExisteTexteLong(texte));
  EXPECT_FALSE(ExisteTexteLong(texteReponse));
  EXPECT_EQ(TableReponseQuestionnaire().Nombre(), 1u);
  EXPECT_TRUE(TableReponseQuestionnaire().Existe(gardee));
  EXPECT_EQ(RelationsInfosDiversesDeClasse(classe).size(), 1u);
  // A notice for every record deleted.
  EXPECT_GT(Notices().size(), avant);
  EXPECT_EQ(NoticesDe(SUPPRESSION, TableInfosDiverses()), 1u);
  EXPECT_EQ(NoticesDe(SUPPRESSION, TableRelationClasseInfosDiverses()), 1u);
  EXPECT_EQ(NoticesDe(SUPPRESSION, TableRelationGroupeInfosDiverses()), 1u);
  EXPECT_EQ(NoticesDe(SUPPRESSION, TableReponseQuestionnaire()), 2u);
  // At least three texts go: the item's body and one for each of the two deleted answers.
  EXPECT_GE(NoticesDe(SUPPRESSION, TableTexteLong()), 3u);
}

TEST_F(InfosDiverses, AnswersAreOnePerStudentAndGoWithTheStudent) {
  const uint32_t item = Item("Sondage"), eleve = Eleve("Petit"), autre = Eleve("Grand");
  const uint32_t r = Reponse(item, eleve, 46003);
  ASSERT_NE(r, 0u);
  EXPECT_EQ(Reponse(item, eleve, 46004), 0u);  // a second answer of the same student
  ASSERT_NE(Reponse(item, autre, 46004), 0u);
  // The creation block by request: unknown long text gives none.
  const std::string bloc = essai::TDonnees()
                               .U32(Ident(TableInfosDiverses(), Item("Second"))).U32(Ident(TableEleve(), eleve))
                               .Reel(46010).U8(0x0F).Zeros(6).Zeros(1).U32(12345).U8(1).Zeros(3).octets;
  // The block is 4 + 4 + 8 + 7 + 1 + 4 + 1 + 3 = 32 bytes, the single zero after the 7 bytes of
  // choices bringing the long text's ident to offset 24. Petit has already answered Sondage, yet
  // this is accepted because the limit is one answer per student and item, and this one is for
  // Second.
  EXPECT_EQ(Requete(0x80760100, 0, bloc), 1);
  const auto lu = CopieArticle<TArticleReponseQuestionnaire>(TableReponseQuestionnaire(),
                                                              TableReponseQuestionnaire().NumeroCourant());
  EXPECT_EQ(lu.Choix[0], 0x0F);
  EXPECT_EQ(lu.TexteLong, 0u);
  EXPECT_EQ(lu.Date, 46010);
  // The set of choices travels whole, by request and from the web inputs.
  const uint32_t courante = TableReponseQuestionnaire().NumeroCourant();
  EXPECT_EQ(Requete(0x80760204, Ident(TableReponseQuestionnaire(), courante),
                    essai::TDonnees().U8(1).Zeros(5).U8(0x80).octets), 1);
  const auto reponse = CopieArticle<TArticleReponseQuestionnaire>(TableReponseQuestionnaire(), courante);
  // 0x0F was stored before, so a 1 here shows that the new bytes replace the old ones instead of
  // being combined with them; the 0x80 below shows that the seventh byte is written too.
  EXPECT_EQ(reponse.Choix[0], 1);
  EXPECT_EQ(reponse.Choix[6], 0x80);
  // The two Modifier calls below name no record and act on the table's current one, so this search
  // has to come first.
  ASSERT_TRUE(TableReponseQuestionnaire().RechercherParIdent(Ident(TableReponseQuestionnaire(), courante)));
  const uint8_t web[7] = {0, 0, 4, 0, 0, 0, 0};
  EXPECT_TRUE(ModifierChoixReponseQuestionnaireCourante(web));
  EXPECT_TRUE(ModifierDateReponseQuestionnaireCourante(46011));
  EXPECT_EQ(CopieArticle<TArticleReponseQuestionnaire>(TableReponseQuestionnaire(), courante).Choix[2], 4);
  EXPECT_EQ(CopieArticle<TArticleReponseQuestionnaire>(TableReponseQuestionnaire(), courante).Date, 46011);

  // By now Petit has answered two items and Grand one, so deleting Petit must leave exactly
  // Grand's answer. Despite its name, the function is given the ident here.
  SupprimerEleveDeNumero(Ident(TableEleve(), eleve));
  EXPECT_EQ(TableReponseQuestionnaire().Nombre(), 1u);
  EXPECT_EQ(CopieArticle<TArticleReponseQuestionnaire>(TableReponseQuestionnaire(), TableReponseQuestionnaire().Numeros()[0]).Eleve,
            autre);
  // Several answers deleted: an empty list back.
  EXPECT_EQ(Requete(0x80760301, 0, essai::TDonnees().U32(1).U32(Ident(TableReponseQuestionnaire(), TableReponseQuestionnaire().Numeros()[0])).octets), 1);
  EXPECT_EQ(TableReponseQuestionnaire().Nombre(), 0u);
  EXPECT_EQ(IdentsRepondus(0x80760301), std::vector<uint32_t>{});
}

TEST_F(InfosDiverses, DeletedListsAndCategoriesLeaveNoReferenceBehind) {
  ASSERT_TRUE(CreerInternetEnumere("Jours", 0));
  const uint32_t liste = TableInternetEnumere().NumeroCourant();
  ASSERT_TRUE(CreerInternetListeReponse(liste, 1, "Lundi"));
  const uint32_t lundi = TableInternetListeReponse().NumeroCourant();
  EXPECT_FALSE(CreerInternetListeReponse(liste, 2, "LUNDI"));  // one text per list
  ASSERT_TRUE(CreerCategorieActualite("Voyages", 0, 0, false));
  const uint32_t categorie = TableCategorieActualite().NumeroCourant();
  const uint32_t item = Item("Sortie", Ident(TableCategorieActualite(), categorie), Ident(TableInternetEnumere(), liste));
  ASSERT_EQ(LuItem(item).Enumere, liste);

  // Just the list itself is deleted: its text Lundi survives with Enumere set to 0, and the item
  // loses the reference but stays.
  EXPECT_EQ(Requete(0x80740300, Ident(TableInternetEnumere(), liste)), 1);
  EXPECT_EQ(Requete(0x80730300, Ident(TableCategorieActualite(), categorie)), 1);
  EXPECT_TRUE(TableInternetListeReponse().Existe(lundi));
  EXPECT_EQ(CopieArticle<TArticleInternetListeReponse>(TableInternetListeReponse(), lundi).Enumere, 0u);
  EXPECT_EQ(LuItem(item).Enumere, 0u);
  EXPECT_EQ(LuItem(item).Categorie, 0u);
  // The freed record numbers go to new records, which no item names.
  ASSERT_TRUE(CreerInternetEnumere("Mois", 0));
  // Had the item kept the old number, it would now point to Mois as soon as the new list took over
  // the freed record.
  EXPECT_EQ(LuItem(item).Enumere, 0u);
}

// An empty subclass gives the tests below a suite name of their own while keeping all the helpers
// above.
class Publications : public InfosDiverses {};

TEST_F(Publications, PublishingAnswersOnlyTheClassesNewlyLinked) {
  const uint32_t item = Item("R\xE9union"), a = Classe("5A"), b = Classe("5B");
  ASSERT_TRUE(CreerRelationClasseInfosDiverses(a, item));
  const uint32_t ia = Ident(TableClasse(), a), ib = Ident(TableClasse(), b);
  // The payload is a count of 3 followed by three idents. 5A is already linked and is named twice,
  // so 5B alone may come back, and the item ends with two links.
  EXPECT_EQ(Requete(0x80780101, Ident(TableInfosDiverses(), item), essai::TDonnees().U32(3).U32(ia).U32(ib).U32(ia).octets), 1);
  EXPECT_EQ(IdentsRepondus(0x80780101), std::vector<uint32_t>{ib});
  EXPECT_EQ(RelationsClasseDeInfosDiverses(item).size(), 2u);
  // Groups: the item is the parameter too, though it is the second of the link.
  const uint32_t g = Groupe("Chorale");
  EXPECT_EQ(Requete(0x80790101, Ident(TableInfosDiverses(), item), essai::TDonnees().U32(1).U32(Ident(TableGroupe(), g)).octets), 1);
  EXPECT_EQ(IdentsRepondus(0x80790101), std::vector<uint32_t>{Ident(TableGroupe(), g)});
  EXPECT_EQ(RelationsInfosDiversesDeGroupe(g).size(), 1u);
  // An unknown item does nothing.
  EXPECT_EQ(Requete(0x80780101, 4242, essai::TDonnees().U32(1).U32(ib).octets), 1);
  // The request for item 4242 was answered 1 like a success, so the unchanged count of links is
  // what proves that nothing was done.
  EXPECT_EQ(TableRelationClasseInfosDiverses().Nombre(), 2u);
  // Deleting several publications always answers an empty list.
  const uint32_t lien = RelationsClasseDeInfosDiverses(item)[0];
  EXPECT_EQ(Requete(0x80780301, 0, essai::TDonnees().U32(1).U32(Ident(TableRelationClasseInfosDiverses(), lien)).octets), 1);
  EXPECT_EQ(IdentsRepondus(0x80780301), std::vector<uint32_t>{});
  EXPECT_EQ(TableRelationClasseInfosDiverses().Nombre(), 1u);
}

TEST_F(Publications, WithdrawingDeletesOnlyTheAnswersGivenWhileInTheClassOrGroup) {
  const double s = DonnerDebutAnneeScolaireClasses();
  const uint32_t item = Item("Questionnaire"), classe = Classe("4A"), groupe = Groupe("Anglais");
  // Membership dates decide the outcome: Reste belongs until s + 300, Parti until s + 50 and
  // Dehors at no time. An answer given at s + 100 thus falls inside Reste's stay alone.
  const uint32_t reste = Eleve("Reste"), parti = Eleve("Parti"), dehors = Eleve("Dehors");
  ASSERT_TRUE(CreerRelationClasseEleve(classe, reste, s, s + 300));
  ASSERT_TRUE(CreerRelationClasseEleve(classe, parti, s, s + 50));
  AffecterEleveAGroupe(reste, groupe, s, s + 300);
  AffecterEleveAGroupe(parti, groupe, s, s + 50);
  const uint32_t rReste = Reponse(item, reste, s + 100);  // in the class then
  const uint32_t rParti = Reponse(item, parti, s + 100);  // had left by then
  const uint32_t rDehors = Reponse(item, dehors, s + 100);
  ASSERT_TRUE(CreerRelationClasseInfosDiverses(classe, item));
  ASSERT_TRUE(CreerRelationGroupeInfosDiverses(item, groupe));

  const uint32_t lienClasse = RelationsClasseDeInfosDiverses(item)[0];
  EXPECT_EQ(Requete(0x80780300, Ident(TableRelationClasseInfosDiverses(), lienClasse)), 1);
  // Reste's answer goes even though the item is still published to the group, where Reste is a
  // member over the same dates.
  EXPECT_FALSE(TableReponseQuestionnaire().Existe(rReste));
  EXPECT_TRUE(TableReponseQuestionnaire().Existe(rParti));
  EXPECT_TRUE(TableReponseQuestionnaire().Existe(rDehors));

  // The group's withdrawal follows the same rule; deleting the group withdraws the item.
  const uint32_t rReste2 = Reponse(item, reste, s + 200);
  // Reste can answer again because the first answer was deleted; otherwise the rule of one answer
  // per student would refuse this one and give 0. The date s + 200 lies within the stay in the
  // group, which ends at s + 300.
  ASSERT_NE(rReste2, 0u);
  SupprimerGroupeDeReference(groupe);
  EXPECT_TRUE(RelationsGroupeDeInfosDiverses(item).empty());
  EXPECT_FALSE(TableReponseQuestionnaire().Existe(rReste2));
  EXPECT_TRUE(TableReponseQuestionnaire().Existe(rParti));
}

TEST_F(Publications, DeletingAClassWithdrawsItsPublications) {
  const uint32_t item = Item("Photo de classe"), classe = Classe("3C");
  ASSERT_TRUE(CreerRelationClasseInfosDiverses(classe, item));
  EXPECT_FALSE(CreerRelationClasseInfosDiverses(classe, item));  // once per class
  EXPECT_FALSE(CreerRelationClasseInfosDiverses(0, item));
  // By request, a missing class answers the failed creation whole.
  EXPECT_EQ(Requete(0x80780100, 0, essai::TDonnees().U32(Ident(TableInfosDiverses(), item)).U32(9999).octets), 0);
  ASSERT_FALSE(envoi.serveur.reponses.empty());
  EXPECT_EQ(envoi.serveur.reponses.back().code, 0x80780100u);
  // The refusal is not cut down to its result byte: four more bytes follow the 0.
  EXPECT_EQ(envoi.serveur.reponses.back().donnees.size(), 5u);
  EXPECT_EQ(envoi.serveur.reponses.back().donnees[0], '\0');
  SupprimerClasseDeNumero(Ident(TableClasse(), classe));
  EXPECT_TRUE(RelationsClasseDeInfosDiverses(item).empty());
  // Four creations were tried and one succeeded, so a single creation notice shows that refused
  // attempts send none. The deletion notice comes from removing the class, with no request for the
  // link itself.
  EXPECT_EQ(NoticesDe(CREATION, TableRelationClasseInfosDiverses()), 1u);
  EXPECT_EQ(NoticesDe(SUPPRESSION, TableRelationClasseInfosDiverses()), 1u);
}

}  // namespace
}  // namespace korvale
