/*
 * Stores texts of any length as linked records and keeps the links consistent. AffecterTexteLong
 * picks between creating, rewriting and deleting a chain; reading, rewriting and deleting are all
 * steps given to one chain walk. That walk makes each piece current in turn, and the piece
 * routines act on the current piece, which is how the two levels meet. Links hold idents while
 * callers hold record numbers, so the code converts between them wherever a chain is followed or
 * joined.
 */
#include "domain/reference/KorTexteLong.h"

#include <vector>

#include "domain/structure/ContexteRequete.h"
#include "foundation/values/Octets.h"

namespace korvale {

#define CHAMPS_TEXTE_LONG(X) X(Ident, champ::Valeur) X(Texte, champ::Texte) X(Suite, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampTexteLong, TArticleTexteLong, CHAMPS_TEXTE_LONG)

inline constexpr TDispositionFichier DISPOSITIONS_TEXTE_LONG[] = {{{}, 264}};
// The codes the engine does not serve: a piece's text (a ShortString: its length byte, then as
// many characters) and the piece it continues with.
inline constexpr TRequeteTable REQUETES_TEXTE_LONG[] = {
    {0x0200, lu::UN_TEXTE_COMPTE, [](TContexteRequete& r) { return ModifierTexteMorceauCourant(r.Texte(0)); },
     TFormeRequete::Parametre},
    {0x0201, lu::UN_ENTIER, [](TContexteRequete& r) { return ModifierSuiteMorceauCourant(r.U32(0)); },
     TFormeRequete::Parametre},
};
inline constexpr TDescriptionTable DESCRIPTION_TEXTE_LONG = {
    .Extension = ".TLG", .Code = 109, .Compteur = 110, .Famille = 0x72, .TailleMemoire = sizeof(TArticleTexteLong),
    .Champs = ChampTexteLong::CHAMPS, .Dispositions = DISPOSITIONS_TEXTE_LONG, .Requetes = REQUETES_TEXTE_LONG};
static_assert(EstDescriptionValide(DESCRIPTION_TEXTE_LONG));

namespace {
// Past the end the piece is an empty view, which RemplacerTexteLong uses to blank surplus pieces.
// For 300 characters, piece 0 has 255, piece 1 has 45 and piece 2 none.
std::string_view MorceauDeTexteLong(std::string_view texte, size_t k) {
  const size_t debut = k * TAILLE_MORCEAU_TEXTE_LONG;
  return debut < texte.size() ? texte.substr(debut, TAILLE_MORCEAU_TEXTE_LONG) : std::string_view();
}
}  // namespace

void InitialiserTexteLong() {
  EnregistrerTableDomaine(DESCRIPTION_TEXTE_LONG);
}

// ---------------------------------------------------------------- pieces

KORVALE_DEFINIR_ALIAS(ALIAS_TEXTE_LONG, TableTexteLong, DESCRIPTION_TEXTE_LONG, ChampTexteLong)

bool CreerMorceauTexteLong(std::string_view texte, uint32_t suite) {
  TArticleTexteLong a{};
  a.Texte.Ecrire(texte);
  a.Suite = suite;
  return TableTexteLong().Creer(reinterpret_cast<const uint8_t*>(&a));
}

bool ModifierTexteMorceauCourant(std::string_view texte) {
  return TableTexteLong().ModifierTexte(ChampTexteLong::Texte, texte, 0x0200);
}

bool ModifierSuiteMorceauCourant(uint32_t suite) {
  TTableDomaine& t = TableTexteLong();
  if (!t.Existe(t.NumeroCourant())) return false;
  // Following `suite` must end without meeting this piece: else the chain would never end.
  const uint32_t moi = t.IdentCourant();
  // A `suite` of 0 skips the loop and simply ends the chain here. With 7 -> 6 -> 5, giving piece 5
  // the suite 7 visits 7, 6, then 5 itself, and is refused. The step limit ends a walk caught in a
  // loop that does not contain this piece.
  uint32_t ident = suite;
  for (uint32_t pas = 0; ident != 0; ++pas) {
    if (ident == moi || pas > t.Nombre()) return false;
    const uint32_t numero = t.DonnerReference(ident);
    if (numero == 0) break;
    ident = CopieArticle<TArticleTexteLong>(t, numero).Suite;
  }
  return t.ModifierChamp(ChampTexteLong::Suite, &suite, 0x0201);
}

// ---------------------------------------------------------------- chains

bool ParcourirTexteLong(const std::function<bool()>& traitement) {
  TTableDomaine& t = TableTexteLong();
  PXi xi = t.Xi();
  if (xi == nullptr || !t.Existe(t.NumeroCourant())) return false;
  TTableDomaine::TPosition position(t);
  uint32_t numero = t.NumeroCourant();
  const uint32_t nombre = t.Nombre();  // no chain is longer than the table
  bool resultat = false;
  for (uint32_t pas = 0; numero != 0 && pas < nombre && !resultat; ++pas) {
    // Loads the piece as the current record, from which both the next link and the step read.
    if (!LireArticleXi(xi, numero)) break;
    const uint32_t suivant = t.DonnerReference(MorceauTexteLongCourant().Suite);  // found before the step runs
    resultat = traitement();
    numero = suivant;
  }
  return resultat;
}

namespace {
// Runs `traitement` on each piece of the chain at `reference`, the position kept.
bool ParcourirChaineTexteLong(uint32_t reference, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableTexteLong();
  if (!t.Existe(reference)) return false;
  // ParcourirTexteLong has its own guard, but that one only returns to `reference`; this one
  // returns to the caller's piece.
  TTableDomaine::TPosition position(t);
  LireArticleXi(t.Xi(), reference);
  return ParcourirTexteLong(traitement);
}
}  // namespace

uint32_t CreerChaineTexteLong(std::string_view texte) {
  TTableDomaine& t = TableTexteLong();
  // 600 characters give n = 2, so three pieces are created in the order k = 2, 1, 0, with 90, 255
  // and 255 characters. Each takes as its suite the ident of the piece created just before it.
  const size_t n = texte.size() / TAILLE_MORCEAU_TEXTE_LONG;
  std::vector<uint32_t> crees;
  uint32_t suite = 0;
  for (size_t k = n + 1; k-- > 0;) {
    if (!CreerMorceauTexteLong(MorceauDeTexteLong(texte, k), suite)) {
      // A chain cut short would point at nothing: its pieces go.
      for (uint32_t ident : crees) SupprimerMorceauTexteLong(ident);
      return 0;
    }
    suite = t.IdentCourant();
    crees.push_back(suite);
  }
  // The last piece created is the first of the text, and it is still current.
  return t.NumeroCourant();
}

bool RemplacerTexteLong(uint32_t reference, std::string_view texte) {
  TTableDomaine& t = TableTexteLong();
  uint32_t morceaux = 0, dernier = 0;
  // Existing pieces are rewritten in place, so the first one keeps its record number. When the new
  // text is shorter, the surplus pieces stay in the chain with an empty text.
  ParcourirChaineTexteLong(reference, [&] {
    ModifierTexteMorceauCourant(MorceauDeTexteLong(texte, morceaux++));
    dernier = t.IdentCourant();
    return false;
  });
  // No piece was visited: `reference` designates none, and there is nothing to link to.
  if (morceaux == 0) return false;
  uint32_t suite = 0;
  // With two pieces and 600 characters, 510 are already placed and the last 90 go to a new chain.
  // With exactly 510, nothing is added.
  if (size_t(morceaux) * TAILLE_MORCEAU_TEXTE_LONG < texte.size()) {
    // CreerChaineTexteLong leaves its new piece current, so the caller's position must be guarded
    // here.
    TTableDomaine::TPosition position(t);
    const uint32_t reste = CreerChaineTexteLong(texte.substr(size_t(morceaux) * TAILLE_MORCEAU_TEXTE_LONG));
    if (reste == 0) return false;
    suite = t.DonnerIdent(reste);
  }
  return ModifierSuiteMorceauTexteLong(dernier, suite);
}

bool SupprimerTexteLong(uint32_t reference) {
  // The deletion step always returns false, so the walk goes on to the end of the chain.
  ParcourirChaineTexteLong(reference, SupprimerMorceauCourant);
  return true;
}

void LireTexteLong(uint32_t reference, std::string& texte) {
  // Cleared first, so a reference that designates no piece gives an empty text.
  texte.clear();
  ParcourirChaineTexteLong(reference, [&] {
    texte += MorceauTexteLongCourant().Texte.Lire();
    return false;
  });
}

uint32_t AffecterTexteLong(uint32_t reference, std::string_view texte) {
  if (texte.empty()) {
    if (reference != 0) SupprimerTexteLong(reference);
    return 0;
  }
  if (!ExisteTexteLong(reference)) return CreerChaineTexteLong(texte);
  std::string stocke;
  LireTexteLong(reference, stocke);
  // An unchanged text causes no change notice. The reference stays valid after a rewrite because
  // the first piece is reused.
  if (stocke != texte) RemplacerTexteLong(reference, texte);
  return reference;
}

}  // namespace korvale
