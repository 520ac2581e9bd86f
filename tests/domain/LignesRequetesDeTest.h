#pragma once
// What the walks over every registered request row send: a record in each table to aim at, the
// last ident of a table, and the data a row reads, built from its layout.
#include <cstring>
#include <string>
#include <vector>

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/Octets.h"

namespace korvale::essai {

// Every empty table of the current base gets a blank record.
inline void UnArticleParTable() {
  for (TTableDomaine* t : TablesDomaineEnregistrees()) {
    if (t->Xi() == nullptr || t->Nombre() != 0) continue;
    std::vector<uint8_t> vide(t->Description().TailleMemoire);
    t->InitialiserArticle(vide.data());
    t->Creer(vide.data());
  }
}

// The last ident of the table (0: none).
inline uint32_t DernierIdent(TTableDomaine& t) {
  uint32_t ident = 0;
  t.Parcourir([&] { return ident = t.IdentCourant(), true; });
  return ident;
}

// The data a row reads, whole, then an ident buffer naming `ident` for the list forms. Blank:
// every number 0, texts "A". With values: numbers 1, references `ident`, reals 1.5, texts "BC".
inline std::string DonneesLigne(const TTableDomaine& t, const TRequeteTable& ligne, uint32_t ident,
                                bool valeurs = false) {
  std::string o;
  TEcrivainOctets e(o);
  const uint8_t un = valeurs ? 1 : 0;
  const char* texte = valeurs ? "BC" : "A";
  const auto compte = [&] { e.U8(uint8_t(std::strlen(texte))), o += texte; };
  for (const TChampRequete& c : ligne.Disposition) switch (c.Genre) {
      case TGenreLu::Octet: e.U8(un); break;
      case TGenreLu::Mot: e.U16(un); break;
      case TGenreLu::Entier: e.U32(un); break;
      case TGenreLu::Reference: e.U32(valeurs ? ident : 0); break;
      case TGenreLu::Reel: e.Double(valeurs ? 1.5 : 0); break;
      case TGenreLu::Simple: e.U32(valeurs ? 0x3FC00000u : 0); break;  // 1.5
      case TGenreLu::Long: e.U32(un), e.U32(0); break;
      case TGenreLu::Texte: e.TexteCourt(texte, c.Taille); break;
      case TGenreLu::TexteCompte: compte(); break;
      case TGenreLu::Octets:
      case TGenreLu::Codee:
        for (uint16_t i = 0; i < c.Taille; ++i) e.U8(un);
        break;
      case TGenreLu::TexteTermine:
        o += texte;
        e.Zeros(uint16_t(c.Taille - std::strlen(texte)));
        break;
      case TGenreLu::Suite: break;
      case TGenreLu::Bourrage: e.Zeros(c.Taille); break;
      case TGenreLu::Article: e.Zeros(t.DispositionCourante().Taille); break;
      case TGenreLu::Champ: {
        const TNatureChamp& nature = t.Description().Champs[size_t(c.Champ)].Nature;
        const uint16_t largeur = t.LargeurFichier(c.Champ);
        if (c.TexteCourt && nature.Genre == TGenreChamp::Texte) {
          compte();
        } else if (valeurs && nature.Genre == TGenreChamp::Reference && largeur == 4) {
          e.U32(ident);
        } else if (valeurs && largeur > 0) {
          e.U8(1);
          e.Zeros(uint16_t(largeur - 1));
        } else {
          e.Zeros(largeur);
        }
        break;
      }
      case TGenreLu::ChampEnParametre: break;
    }
  if (ligne.Forme == TFormeRequete::Liste || ligne.Forme == TFormeRequete::ChaqueDeListe) {
    e.U32(1);
    e.U32(ident);
  }
  return o;
}

}  // namespace korvale::essai
