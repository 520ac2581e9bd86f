/*
 * Checks the tree of nodes that describes the published site, and above all the build that request
 * 0x80900000 runs. The build creates the default nodes, replaces those that are absent or of the
 * wrong type, leaves users' changes alone and deletes nodes that carry no mark. The tests alter
 * the table through requests, calls on the current record or direct writes, then build again and
 * compare. A node is looked up by parent, name and index, with parent 0 at the root.
 */
#include "web/tables/KorNoeudPublication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/values/Octets.h"
#include "tests/web/tables/TablesWebDeTest.h"

namespace korvale {
namespace {

class SitePublication : public essai::TablesWebDeTest {
 protected:
  static TArticleNoeudPublication Noeud(uint32_t ident) {
    TTableDomaine& t = TableNoeudPublication();
    return CopieArticle<TArticleNoeudPublication>(t, t.DonnerReference(ident));
  }
  // The value node (of any type) of that parent, name and index: its record.
  static TArticleNoeudPublication Valeur(uint32_t parent, const std::string& nom, uint32_t index = 0) {
    // Goes through the table record by record and returns a blank record when nothing matches, so
    // callers compare Ident with 0 to prove that a node is absent.
    TTableDomaine& t = TableNoeudPublication();
    for (uint32_t n : t.Numeros()) {
      const auto a = CopieArticle<TArticleNoeudPublication>(t, n);
      if (a.Parent == parent && a.Nom.Lire() == nom && a.Index == index) return a;
    }
    return {};
  }
  // The 216-byte creation block.
  static std::string Bloc(uint32_t parent, const std::string& nom, uint32_t index, uint8_t type) {
    // The widths 4 + 31 + 1 + 4 + 1 + 81 + 81 + 1 + 4 + 4 and four single bytes add up to 216. The
    // zero after the 31-byte name brings the index to offset 36.
    return essai::TDonnees()
        .U32(parent).Texte(nom, 31).Zeros(1).U32(index).U8(type).Texte("val", 81).Texte("", 81).U8(0).U32(3).U32(0).U8(0)
        .U8(1).U8(0).U8(0).octets;
  }
  uint8_t Reconstruire() { return Requete(0x80900000, 0); }
};

TEST_F(SitePublication, ANewBaseHasTheDefaultSite) {
  EXPECT_NE(DonnerIdentNoeudPublication(0, "Onglets", 0), 0u);
  for (uint32_t espace = 0; espace <= 8; ++espace) EXPECT_NE(DonnerIdentNoeudPublication(0, "Espace", espace), 0u) << espace;
  // Existence and publication are separate: a tab may exist without being published, and one that
  // does not exist, such as Onglet_Actualites in space 6, reads as not published.
  struct {
    uint32_t espace;
    uint8_t genre;
    bool existe, publie;
  } const cas[] = {
      {2, Onglet_FicheBrevet, true, false},      {3, Onglet_FicheBrevet, true, false},
      {3, Onglet_General_Resultats, true, true}, {1, Onglet_Saisie_Notes, true, true},
      {1, Onglet_Telecharger_Korvale_Client, true, false}, {5, Onglet_EmploiDuTemps, true, true},
      {4, Onglet_Saisie_AppreciationDeFinDeStage, true, false}, {6, Onglet_Actualites, false, false},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(DonnerIdentOngletEspace(c.espace, c.genre) != 0, c.existe) << c.espace << ":" << int(c.genre);
    EXPECT_EQ(EstOngletEspacePublie(c.espace, c.genre), c.publie) << c.espace << ":" << int(c.genre);
  }
  // A tab refers to its definition, with its label key.
  const auto brevet = DonnerIdentOngletEspace(2, Onglet_FicheBrevet);
  // The tab holds the ident of its definition as an integer, so the label is reached in two steps:
  // from tab to definition, then to the definition's Libelle.
  const uint32_t definition = uint32_t(Valeur(brevet, "Reference").Entier);
  EXPECT_EQ(Noeud(definition).Index, Onglet_FicheBrevet);
  EXPECT_EQ(Valeur(definition, "Libelle").Texte.Lire(), "KorHttpOngletFicheBrevet");
  EXPECT_EQ(Valeur(definition, "Libelle").Type, VN_Cle);
  // Colours, fonts and days as their texts.
  const uint32_t parents = DonnerIdentNoeudPublication(0, "Espace", 2);
  EXPECT_EQ(Valeur(parents, "Couleur_Fond").Texte.Lire(), "#CCCCFF");
  const uint32_t actualites = DonnerIdentNoeudPublication(DonnerIdentNoeudPublication(0, "Onglets", 0), "Onglet", 8);
  const uint32_t police0 = DonnerIdentNoeudPublication(actualites, "Police", 0);
  const uint32_t police3 = DonnerIdentNoeudPublication(actualites, "Police", 3);
  EXPECT_EQ(Valeur(police0, "Style").Texte.Lire(), "fsBoldfsUnderline");
  EXPECT_EQ(Valeur(police0, "Taille").Texte.Lire(), "14");
  EXPECT_EQ(Valeur(police3, "Couleur").Texte.Lire(), "#0000FF");
  EXPECT_EQ(Valeur(DonnerIdentNoeudPublication(actualites, "Police", 2), "Alignement").Texte.Lire(), "taRightJustify");
  const uint32_t menus = DonnerIdentNoeudPublication(DonnerIdentNoeudPublication(0, "Onglets", 0), "Onglet", 10);
  uint64_t jours = 0;
  // Day i goes to bit i + 1 and bit 0 stays clear: with just the first five days worked, the
  // result is 0b111110, or 62.
  for (size_t i = 0; i < 7; ++i) jours |= uint64_t(ParametresBase().JoursOuvres[i] != 0) << (i + 1);
  EXPECT_EQ(Valeur(menus, "JoursActif", 1).Texte.Lire(), TexteJoursNoeud(jours));
}

TEST_F(SitePublication, TextFormsOfTheValues) {
  // Red is the lowest byte of the number but comes first in the text: 255 gives FF0000, while
  // 16711680, which is 255 times 65536, gives 0000FF.
  EXPECT_EQ(TexteCouleurNoeud(255), "#FF0000");
  EXPECT_EQ(TexteCouleurNoeud(16711680), "#0000FF");
  // Bits 1 to 5 become the first five characters, and the text is 5 + 47 = 52 characters long.
  EXPECT_EQ(TexteJoursNoeud(0b111110), "11111" + std::string(47, '0'));
}

TEST_F(SitePublication, BuildingAgainChangesNothingAndKeepsUsersChanges) {
  const uint32_t nombre = TableNoeudPublication().Nombre();
  const size_t notices = Notices().size();
  EXPECT_EQ(Reconstruire(), 1);
  EXPECT_EQ(TableNoeudPublication().Nombre(), nombre);
  // An equal count of nodes could hide a deletion paired with a creation; the unchanged number of
  // notices guards against that.
  EXPECT_EQ(Notices().size(), notices);

  // A tab a user unpublished stays so; one no user changed follows the build.
  const uint32_t agenda = DonnerIdentOngletEspace(2, Onglet_Agenda);
  EXPECT_EQ(Requete(0x80900203, agenda, essai::TDonnees().U8(0).octets), 1);
  EXPECT_EQ(Requete(0x80900203, agenda, essai::TDonnees().U8(0).octets), 1);  // same value: nothing written
  const uint32_t menus = DonnerIdentOngletEspace(2, Onglet_Menus);
  ASSERT_TRUE(TableNoeudPublication().RechercherParIdent(menus));
  // The false marks this as no user's change, so the next build publishes Menus again, whereas
  // Agenda, unpublished by request, stays as the user left it.
  ASSERT_TRUE(ModifierOctetNoeudPublicationCourant(0, false));
  // The brevet screen's box: a user's change.
  EXPECT_TRUE(PublierOngletEspace(true, 2, Onglet_FicheBrevet));
  EXPECT_EQ(Reconstruire(), 1);
  EXPECT_FALSE(EstOngletEspacePublie(2, Onglet_Agenda));
  EXPECT_TRUE(EstOngletEspacePublie(2, Onglet_Menus));
  EXPECT_TRUE(EstOngletEspacePublie(2, Onglet_FicheBrevet));
  EXPECT_EQ(Noeud(agenda).OctetModifie, 1);
  EXPECT_EQ(Noeud(agenda).OctetParDefaut, 1);
  EXPECT_EQ(Requete(0x80900203, 99999, essai::TDonnees().U8(0).octets), 0);
}

TEST_F(SitePublication, TheBuildKeepsMarkedNodesAndDeletesTheOthers) {
  TTableDomaine& t = TableNoeudPublication();
  // A client's node is marked; one written past the marks (as read from a file) is not.
  EXPECT_EQ(Requete(0x80900100, 0, Bloc(0, "Extra", 0, VN_Texte)), 1);
  const uint32_t client = t.IdentCourant();
  EXPECT_EQ(Requete(0x80900100, 0, Bloc(0, "Extra", 0, VN_Texte)), 0);  // (parent, name, index) taken
  TArticleNoeudPublication orphelin{};
  orphelin.Parent = 424242;
  orphelin.Nom.Ecrire("Orphelin");
  // Creating the record through the table goes round the request, and so leaves it without a mark.
  ASSERT_TRUE(t.Creer(OctetsArticle(orphelin)));
  const uint32_t ident = t.IdentCourant();
  // Idents past 20,000 are kept like the others.
  t.Compteur() = 24999;
  EXPECT_EQ(Requete(0x80900100, 0, Bloc(0, "Loin", 0, VN_Entier)), 1);
  // With the counter set to 24999, the next node created takes ident 25000.
  EXPECT_EQ(t.IdentCourant(), 25000u);
  // A deleted tab leaves its children until the build.
  const uint32_t brevet = DonnerIdentOngletEspace(3, Onglet_FicheBrevet);
  const uint32_t reference = Valeur(brevet, "Reference").Ident;
  EXPECT_EQ(Requete(0x80900300, brevet), 1);
  EXPECT_NE(t.DonnerReference(reference), 0u);

  EXPECT_EQ(Reconstruire(), 1);
  EXPECT_NE(t.DonnerReference(client), 0u);
  EXPECT_NE(t.DonnerReference(25000), 0u);
  EXPECT_EQ(t.DonnerReference(ident), 0u);
  EXPECT_EQ(t.DonnerReference(reference), 0u);  // its parent went: the build made a new tab
  EXPECT_NE(DonnerIdentOngletEspace(3, Onglet_FicheBrevet), 0u);
}

TEST_F(SitePublication, AClientsNodeIsKeptInItsOwnBaseOnly) {
  TTableDomaine& t = TableNoeudPublication();
  EXPECT_EQ(Requete(0x80900100, 0, Bloc(0, "Extra", 0, VN_Texte)), 1);
  const uint32_t client = t.IdentCourant();
  // Another base in the same run (another base number) holding a node of that ident: the mark
  // of the first base does not protect it.
  TypeInfosBase& infos = DonnerInfosBase(IndiceBaseCourante());
  const uint16_t numero = LireNumeroInfosBase(infos);
  AffecterNumeroInfosBase(infos, uint16_t(numero + 1));
  EXPECT_EQ(Reconstruire(), 1);
  EXPECT_EQ(t.DonnerReference(client), 0u);
  // Puts the number back, because infos refers to the entry of the current base and not to a copy.
  AffecterNumeroInfosBase(infos, numero);
}

TEST_F(SitePublication, ANodeOfAnotherTypeIsReplacedInTheSameBuild) {
  TTableDomaine& t = TableNoeudPublication();
  const uint32_t espace = DonnerIdentNoeudPublication(0, "Espace", 4);
  const uint32_t fond = Valeur(espace, "Couleur_Fond").Ident;
  ASSERT_TRUE(t.RechercherParIdent(fond));
  TArticleNoeudPublication a = ArticleDe<TArticleNoeudPublication>(t);
  a.Type = VN_Texte;
  // Parent, name and index stay right, so the type alone tells the build that this node is wrong.
  ASSERT_TRUE(t.ModifierArticle(OctetsArticle(a)));
  EXPECT_EQ(Reconstruire(), 1);
  // The old record is deleted rather than corrected: its ident no longer resolves, and the default
  // colour sits in a new node.
  EXPECT_EQ(t.DonnerReference(fond), 0u);
  EXPECT_EQ(Valeur(espace, "Couleur_Fond").Type, VN_Couleur);
  EXPECT_EQ(Valeur(espace, "Couleur_Fond").Texte.Lire(), "#C2D6FE");
}

TEST_F(SitePublication, RightsProfilesGetTheirNonPublishedNodes) {
  const uint8_t entete[15] = {}, bloc[80] = {};
  ASSERT_TRUE(CreerAutorisationProfesseur("Stagiaires", entete, bloc, bloc));
  const uint32_t profil = TableAutorisationProfesseur().IdentCourant();
  EXPECT_EQ(Reconstruire(), 1);
  const uint32_t notes = DonnerIdentOngletEspace(1, Onglet_General_Notes);
  const uint32_t options = DonnerIdentOngletEspace(1, Onglet_General_Options_Generales);
  const uint32_t client = DonnerIdentOngletEspace(1, Onglet_Telecharger_Korvale_Client);
  // The index of a NonPublie node is the profile's ident, so each profile has its own value under
  // a tab. They are found under space 1, while the same notes tab in space 2 has none.
  EXPECT_EQ(Valeur(notes, "NonPublie", profil).Texte.Lire(), "false");
  EXPECT_EQ(Valeur(options, "NonPublie", profil).Texte.Lire(), "true");
  EXPECT_EQ(Valeur(client, "NonPublie", profil).Type, VN_Booleen);
  EXPECT_EQ(Valeur(DonnerIdentOngletEspace(2, Onglet_General_Notes), "NonPublie", profil).Ident, 0u);
  // The profile's nodes go with it at the next build.
  ASSERT_TRUE(TableAutorisationProfesseur().RechercherParIdent(profil));
  // Takes no argument: it acts on the record that the search just selected.
  SupprimerAutorisationProfesseur();
  EXPECT_EQ(Reconstruire(), 1);
  EXPECT_EQ(Valeur(notes, "NonPublie", profil).Ident, 0u);
}

TEST_F(SitePublication, BaseFilesBefore8004TakeNoNode) {
  TTableDomaine& t = TableNoeudPublication();
  EXPECT_NE(t.DispositionDeVersion({"", 8, 0, 0, 3}).Lire, nullptr);
  EXPECT_EQ(&t.DispositionDeVersion({"", 8, 0, 0, 4}), &t.DispositionCourante());
}

}  // namespace
}  // namespace korvale
