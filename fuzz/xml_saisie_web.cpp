// A web server's input document (the XML input request): the byte scan that bounds it, then the
// parse and a walk of every element with the readers the inputs use. The scan must answer the
// same whatever pieces the bytes come in (a file is scanned by blocks): the first byte of the
// input chooses where the bytes are cut in two, and a different answer stops the target.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/objects/Fondation.h"
#include "foundation/text/BornesXml.h"
#include "fuzz/CibleFuzz.h"
#include "web/streams/XmlDonnees.h"

namespace korvale::fuzz {

// Every element below `noeud`, each read as a record and as a value.
void Parcourir(web::TElementXml noeud, int profondeur) {
  if (profondeur > 100) return;
  web::ParcourirNoeudsXml(noeud, {}, [noeud, profondeur](web::TElementXml e, int32_t) {
    (void)web::LireNumero(e);
    (void)web::LireEtat(e);
    (void)web::LireLibelle(e);
    (void)web::LireValeurTypee(noeud, reinterpret_cast<const char*>(e->name), 3);
    Parcourir(e, profondeur + 1);
    return 0;
  });
}

void InitialiserCible() { InitialiserFondation(); }

std::vector<std::string> Semences() {
  return {
      std::string(1, '\x07') + "<R><Eleve N=\"12\" E=\"2\" G=\"1\" L=\"a\r\nb\"><Nom T=\"3\">Zo\xE9</Nom></Eleve></R>",
      std::string(1, '\x20') + "<?xml version=\"1.0\"?><!-- x --><R a='1'><![CDATA[<A/>]]><?p ?></R>",
      std::string(1, '\x10') + "<!DOCTYPE R [<!-- ' --><!ELEMENT R ANY><!ATTLIST R a CDATA 'v'>]><R/>",
  };
}

}  // namespace korvale::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  using namespace korvale;
  if (taille == 0) return 0;
  const std::string_view texte(reinterpret_cast<const char*>(donnees + 1), taille - 1);
  const size_t coupe = texte.empty() ? 0 : donnees[0] % texte.size();
  TBornesXml entier(web::LimitesDocumentXml), morceaux(web::LimitesDocumentXml);
  entier.Ajouter(texte);
  morceaux.Ajouter(texte.substr(0, coupe));
  morceaux.Ajouter(texte.substr(coupe));
  if (entier.Depassement() != morceaux.Depassement()) std::abort();
  try {
    const web::TDocumentXml document(texte);
    fuzz::Parcourir(document.Racine(), 0);
  } catch (const Exception&) {
    // Refused as the request refuses it.
  }
  return 0;
}
