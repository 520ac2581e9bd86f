// A property tree read back from its XML form (the options files kept beside the program),
// parsed as a file is: no network, no external entities.
#include <string>
#include <vector>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "foundation/objects/Fondation.h"
#include "foundation/system/Proprietes.h"
#include "fuzz/CibleFuzz.h"

namespace korvale::fuzz {

void InitialiserCible() { InitialiserFondation(); }

std::vector<std::string> Semences() {
  TProprietes p;
  p.Ajouter("debug", CreerValeurPropBooleen(false));
  p.Ajouter("xi.debugxi", CreerValeurPropBooleen(true));
  p.Ajouter("entier", CreerValeurPropEntier(-12));
  // 4000000000 is above 2147483647, the largest signed 32-bit value, so this seed needs the
  // unsigned kind; the next one, -1099511627776, needs more than 32 bits.
  p.Ajouter("cardinal", CreerValeurPropCardinal(4000000000u));
  p.Ajouter("grand", CreerValeurPropInt64(-(int64_t(1) << 40)));
  p.Ajouter("reel", CreerValeurPropExtended(0.1L));
  p.Ajouter("date", CreerValeurPropDateTime(39692.5));
  // The \xE9 bytes are not valid UTF-8 by themselves, and & and < cannot stand bare in XML text,
  // so this value depends on conversion and escaping.
  p.Ajouter("texte", CreerValeurPropChaine("\xE9t\xE9 & <hiver>"));
  const uint8_t ensemble[4] = {0x0E, 0, 0x81, 0};
  p.AjouterEnsemble("ensemble", ensemble, 4);
  // The length is given because the blob starts with a zero byte: measured as a C string it would
  // be empty.
  p.AffecterValeur("blob", TValeurProp::CreateBlob(reinterpret_cast<const uint8_t*>("\x00\xFF\x10"), 3), false);
  xmlDoc* doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  xmlNode* racine = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("Options"));
  xmlDocSetRootElement(doc, racine);
  TSauvegardeurXML::Sauver(p, racine);
  xmlChar* texte = nullptr;
  int taille = 0;
  // libxml2 allocates the buffer; its bytes are copied into the seed before xmlFree, and
  // xmlFreeDoc then releases racine along with the document.
  xmlDocDumpMemoryEnc(doc, &texte, &taille, "UTF-8");
  std::vector<std::string> semences = {std::string(reinterpret_cast<char*>(texte), static_cast<size_t>(taille))};
  xmlFree(texte);
  xmlFreeDoc(doc);
  return semences;
}

}  // namespace korvale::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  using namespace korvale;
  xmlDoc* doc = xmlReadMemory(reinterpret_cast<const char*>(donnees), static_cast<int>(taille), nullptr, nullptr,
                              XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NONET);
  // Without the recover option, input that is not well formed gives a null document, so there is
  // nothing to free here.
  if (!doc) return 0;
  if (xmlNode* racine = xmlDocGetRootElement(doc)) {
    TProprietes p;
    // Caught inside the block, so that a refused tree still reaches xmlFreeDoc.
    try {
      TSauvegardeurXML::Charger(p, racine);
    } catch (const Exception&) {
      // Refused: the family of property errors and the conversion errors.
    }
  }
  xmlFreeDoc(doc);
  return 0;
}
