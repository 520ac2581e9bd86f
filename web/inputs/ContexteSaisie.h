#pragma once
// What one web input works with while it is applied: its document, the current values its
// handler sets first and its nested walks read (the teacher, service, period, class, student,
// course, week, assignment ...), and the temporary numbers of the records it creates. One
// object per document, made by the request and dropped with it: nothing of an input lingers
// for the next one.
#include <cstdint>

#include "web/streams/XmlDonnees.h"

namespace korvale::web {

struct TContexteSaisie {
  xmlNode* racine = nullptr;  // the document element (the replacement of temporary numbers writes it)
  uint32_t professeur = 0, service = 0, periode = 0, classe = 0, eleve = 0, cours = 0;
  uint32_t semaine = 0;
  uint32_t devoir = 0;
  TCorrespondances correspondances;
};

}  // namespace korvale::web
