/*
 * Describes the comments' table (fields, file layout, requests), registers it, and provides
 * creation and text reading. Creation requests and merged teachers' files both end in
 * `CreerCommentaire`, so the check on the student holds for either path. The merge, the creation
 * and the reading share the table's current record, which a search or a successful creation moves.
 */
#include "domain/grades/KorCommentaire.h"

#include <vector>

#include "domain/reference/KorPerimetreProfesseur.h"
#include "domain/structure/ContexteRequete.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#define CHAMPS_COMMENTAIRE(X) \
  X(Ident, champ::Valeur) X(Supprime, champ::Valeur) X(Texte, champ::Texte) X(Eleve, champ::Reference(".ELE").Effacer())
KORVALE_CHAMPS_TABLE(ChampCommentaire, TArticleCommentaire, CHAMPS_COMMENTAIRE)
#undef CHAMPS_COMMENTAIRE

namespace {
namespace CC = ChampCommentaire;
// The order is the byte order in the file; the 3 bytes of padding stand for `Libre`, so that
// `Eleve` falls at offset 264.
inline constexpr TPlaceFichier PLACES_COMMENTAIRE[] = {{CC::Ident}, {CC::Supprime}, {CC::Texte}, Bourrage(3), {CC::Eleve}};
}  // namespace

// 4 (ident) + 1 (mark) + 256 (length byte and text) + 3 + 4 (student) = 268, four less than in
// memory because `Position` is not stored.
inline constexpr TDispositionFichier DISPOSITIONS_COMMENTAIRE[] = {{.Taille = 268, .Places = PLACES_COMMENTAIRE}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_COMMENTAIRE[] = {{0x0201, CC::Texte}};
// 0x0100: the text (a length byte and 255 characters) then the student's ident.
inline constexpr TChampRequete LU_CREATION_COMMENTAIRE[] = {lu::Texte(255), lu::Reference(".ELE")};
// A reference of 0 is refused here, before `CreerCommentaire` is called.
inline constexpr TRequeteTable REQUETES_COMMENTAIRE[] = {
    {0x0100, LU_CREATION_COMMENTAIRE,
     [](TContexteRequete& r) { return r.Reference(1) != 0 && CreerCommentaire(r.Texte(0), r.Reference(1)); }}};
inline constexpr TDescriptionTable DESCRIPTION_COMMENTAIRE = {.Extension = ".CMT",
                                                              .Code = 80,
                                                              .Compteur = 81,
                                                              .Famille = 0x51,
                                                              .RequetesChamps = CHAMPS_MODIFIES_COMMENTAIRE,
                                                              .TailleMemoire = sizeof(TArticleCommentaire),
                                                              .Champs = CC::CHAMPS,
                                                              .Dispositions = DISPOSITIONS_COMMENTAIRE,
                                                              .Requetes = REQUETES_COMMENTAIRE};
static_assert(EstDescriptionValide(DESCRIPTION_COMMENTAIRE));

namespace {

// A teacher's file: a marked comment deletes the base's, an unmarked one replaces it or is
// created; the file's idents stand for the base's comments (0 for a deleted one).
void FusionnerCommentaires(TFlux& flux, int32_t nombre, const TypeVersion& version) {
  TTableDomaine& t = TableCommentaire();
  const TDispositionFichier& f = t.DispositionMonoFichierDeVersion(version);
  std::vector<uint8_t> tampon(f.Taille);
  // Built once, before the loop, and used for each record of the file.
  const TElevesVisibles visibles;
  for (int32_t i = 0; i < nombre; ++i) {
    if (flux.Lire(tampon.data(), f.Taille) != f.Taille) VerifierLectureFichier(-1);
    TArticleCommentaire lu{};
    t.VersMemoire(f, tampon.data(), reinterpret_cast<uint8_t*>(&lu), CM_Creation);
    // The ident is the first place of the layout, hence the first four bytes of the raw record. It
    // is kept apart because it is the key of the correspondence, whatever ident the base's record
    // has.
    const int32_t identFichier = static_cast<int32_t>(octets_le::LireU32(tampon.data()));
    if (!visibles.Voit(lu.Eleve)) continue;
    if (t.RechercherParIdent(static_cast<uint32_t>(identFichier))) {
      // The base's comment may be about another student than the file's record, so seeing the
      // latter is not enough to delete or replace the former.
      if (!visibles.Voit(CommentaireCourant().Eleve)) {
        VerifierLectureFichier();
        continue;
      }
      if (lu.Supprime != 0) {
        SupprimerCommentaireCourant();
        AjouterCorrespondanceIdent(80, identFichier, 0);
      } else {
        ModifierCommentaireCourant(lu);
        AjouterCorrespondanceIdent(80, identFichier, static_cast<int32_t>(t.IdentCourant()));
      }
    } else if (lu.Supprime == 0 && CreerCommentaire(lu.Texte.Lire(), lu.Eleve)) {
      AjouterCorrespondanceIdent(80, identFichier, static_cast<int32_t>(t.IdentCourant()));
    }
    VerifierLectureFichier();
  }
}

}  // namespace

void InitialiserCommentaire() {
  // The merge takes over the reading only in teacher's file mode.
  EnregistrerTableDomaine(DESCRIPTION_COMMENTAIRE)
      .DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); }, FusionnerCommentaires);
}

KORVALE_DEFINIR_ALIAS(ALIAS_COMMENTAIRE, TableCommentaire, DESCRIPTION_COMMENTAIRE, CC)

bool CreerCommentaire(std::string_view texte, uint32_t eleve) {
  TTableDomaine& t = TableCommentaire();
  // The student is checked before the article is built, and a refusal is signalled to the table as
  // well as returned.
  if (eleve == 0 || !ExisteDansTableDomaine(".ELE", eleve)) {
    t.RefuserCreation();
    return false;
  }
  TArticleCommentaire a{};
  a.Texte.Ecrire(texte);
  a.Eleve = eleve;
  return t.Creer(OctetsArticle(a));
}

std::string DonnerTexteCommentaire(bool garderSauts) {
  TTableDomaine& t = TableCommentaire();
  // Without a current record the answer is an empty text, and `CommentaireCourant` is not read.
  if (!t.Existe(t.NumeroCourant())) return {};
  std::string texte = CommentaireCourant().Texte.Lire();
  if (garderSauts) return texte;
  std::string sortie;
  for (size_t i = 0; i < texte.size(); ++i) {
    // Only the full pair is replaced: "a\r\nb" gives "a b", while a lone CR or LF is copied as it
    // is. The bound on `i + 1` covers a CR in last place, and the extra `++i` skips the LF.
    if (texte[i] == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') {
      sortie += ' ';
      ++i;
    } else {
      sortie += texte[i];
    }
  }
  return sortie;
}

}  // namespace korvale
