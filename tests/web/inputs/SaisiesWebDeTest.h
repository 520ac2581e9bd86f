#pragma once
// The web inputs' tests: the domain and web tables of essai::TablesWebDeTest, and web input
// documents written element by element.
#include <string>

#include "domain/structure/TableDomaine.h"
#include "tests/web/tables/TablesWebDeTest.h"
#include "web/streams/EcritureSurRadirir.h"

namespace korvale::essai {

class SaisiesWebDeTest : public TablesWebDeTest {
 protected:
  // A web input document of `genre` with its other elements.
  static std::string Saisie(int genre, const std::string& corps) {
    return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Saisie><EcritureSurRadirir T=\"1\">" +
           std::to_string(genre) + "</EcritureSurRadirir>" + corps + "</Saisie>";
  }
  static std::string Valeur(const std::string& nom, int type, const std::string& texte) {
    return "<" + nom + " T=\"" + std::to_string(type) + "\">" + texte + "</" + nom + ">";
  }
  static std::string Chaine(const std::string& nom, const std::string& texte) { return Valeur(nom, 3, texte); }
  // A reference element: `nom` with the ident of record `numero` of `table`.
  static std::string Ref(const std::string& nom, TTableDomaine& table, uint32_t numero, const std::string& plus = "") {
    return "<" + nom + " N=\"" + std::to_string(table.DonnerIdent(numero)) + "\"" + plus + "/>";
  }
  static void Appliquer(int genre, const std::string& corps) { AppliquerEcritureSurRadirir(Saisie(genre, corps)); }
};

}  // namespace korvale::essai
