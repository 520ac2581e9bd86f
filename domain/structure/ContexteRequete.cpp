/*
 * Decodes the data of a domain table's request: whole records, single fields, and lists of idents.
 * Every read moves the one cursor `lecteur_`, so values must be taken in the order the client
 * wrote them, and a false result means the data did not fit. Lists are either turned into record
 * numbers for a later walk or kept as raw idents, so that a deletion can report the unknown ones.
 */
#include "domain/structure/ContexteRequete.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "network/orders/NetTraitement.h"

namespace korvale {

// A null `donnees` forces the length to 0, whatever was announced. `lecteur_` is built from the
// member `longueur_`, which must therefore stay declared before it in the class. The data pointer
// is kept, so the bytes must outlive the context.
TContexteRequete::TContexteRequete(TTableDomaine& table, const TRequeteTable& ligne, uint32_t code,
                                   uint32_t parametre, uint32_t longueur, const void* donnees)
    : lireChampTable_(&TContexteRequete::LireChampTable), champTableSeul_(&TContexteRequete::EstChampTableSeul),
      table_(&table), ligne_(ligne), code_(code), parametre_(parametre), donnees_(static_cast<const uint8_t*>(donnees)),
      longueur_(donnees != nullptr ? longueur : 0), lecteur_(donnees, longueur_) {}

bool TContexteRequete::LireChampTable(const TChampRequete& c, TValeurLue& v) {
  if (c.Genre == TGenreLu::Article) {
    v.Taille = Table().DispositionCourante().Taille;
    v.Octets = lecteur_.Prendre(v.Taille);
    return lecteur_.Ok();
  }
  // Champ, ChampEnParametre.
  uint16_t largeur = Table().LargeurFichier(c.Champ);
  if (largeur == 0) return false;
  // The value in file form in a buffer of the field's width, zero-filled after what came.
  std::vector<uint8_t> fichier(std::max<size_t>(largeur, 4), 0);
  if (c.Genre == TGenreLu::ChampEnParametre) {
    // Four bytes are written whatever the field's width, hence the buffer's minimum of 4. A
    // one-byte field then keeps the low byte: parameter 0x0102 gives 2.
    octets_le::EcrireU32(fichier.data(), parametre_);
    largeur = std::min<uint16_t>(largeur, 4);
  } else if (c.TexteCourt && Table().Description().Champs[size_t(c.Champ)].Nature.Genre == TGenreChamp::Texte) {
    // A text alone may come as its length byte and its characters only.
    const uint8_t n = lecteur_.U8();
    // With a width of 21, a length byte of 5 takes 5 characters and the other 15 stay zero; at
    // most 20 are ever taken.
    const uint8_t* caracteres = lecteur_.Prendre(std::min<uint32_t>(n, largeur - 1u));
    if (!lecteur_.Ok()) return false;
    fichier[0] = n;
    std::memcpy(fichier.data() + 1, caracteres, std::min<uint32_t>(n, largeur - 1u));
  } else if (!lecteur_.Lire(fichier.data(), largeur)) {
    return false;
  }
  // Allocated by the first field only, so later fields of the request add to the same record.
  if (article_.empty()) article_.assign(Table().Description().TailleMemoire, 0);
  v.Memoire = Table().Description().Champs[size_t(c.Champ)].Offset;
  return Table().LireValeurChamp(c.Champ, fichier.data(), largeur, article_.data());
}

// A field change is one value when the field is a number or a reference (a text keeps what
// follows).
bool TContexteRequete::EstChampTableSeul(const TChampRequete& c) const {
  const TGenreChamp genre = Table().Description().Champs[size_t(c.Champ)].Nature.Genre;
  return genre == TGenreChamp::Valeur || genre == TGenreChamp::Reference;
}

bool TContexteRequete::SurIdent(uint32_t ident, const std::function<bool()>& action) {
  return Table().SurIdent(ident, action);
}

bool TContexteRequete::LireListe() { return LireListe(Table(), Liste()); }

bool TContexteRequete::LireListe(const TTableDomaine& table, TListeNumeros& liste) {
  const uint32_t n = lecteur_.U32();
  // Dividing avoids the overflow of `n * 4`: with 10 bytes left, a count of 2 passes and 3 is
  // refused.
  if (!lecteur_.Ok() || n > lecteur_.Reste() / 4) return false;
  for (uint32_t i = 0; i < n; ++i)
    if (const uint32_t numero = table.DonnerReference(lecteur_.U32())) AjouterEnFinDeListeNumeros(numero, liste);
  return true;
}

bool TContexteRequete::PourChaque(const std::function<bool()>& action) {
  // What `action` returns goes to `TraiterListe` alone; the routine succeeds regardless.
  Table().TraiterListe(Liste(), Operation(), action);
  return true;
}

bool SupprimerIdentsRecus(TContexteRequete& r, bool (*supprimer)()) {
  TLecteurOctets& lecteur = r.Lecteur();
  const uint32_t n = lecteur.U32();
  if (!lecteur.Ok() || n > lecteur.Reste() / 4) return false;
  std::vector<uint32_t> idents(n);
  for (uint32_t& ident : idents) ident = lecteur.U32();
  if (n == 0) return true;
  TTableDomaine& t = r.Table();
  TTraitementEnCours traitement(r.Code());
  std::vector<uint32_t> absents;
  {
    TTableDomaine::TPosition position(t);
    TModificationBase modification;
    for (uint32_t ident : idents) {
      // The search makes the record current for `supprimer`, which takes no argument. An ident
      // sent twice is listed as absent the second time if its record went the first time.
      if (t.RechercherParIdent(ident))
        supprimer();
      else
        absents.push_back(ident);
    }
  }
  r.Reponse().U32(static_cast<uint32_t>(absents.size()));
  for (uint32_t ident : absents) r.Reponse().U32(ident);
  r.Repondre(1);
  return true;
}

}  // namespace korvale
