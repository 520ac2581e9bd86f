/*
 * Deletes a selection of records once the user agrees, leaving the protected ones out. The
 * caller's test splits the selection into two local lists, whose counts choose the message or the
 * question shown. After a yes, the caller's routine deletes the unprotected list, and the
 * selection is rewritten with whichever half the caller asked for.
 */
#include "domain/structure/SuppressionAvecConfirmation.h"

#include <string>

#include "domain/structure/TableDomaine.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"

namespace korvale {

namespace {
std::string TexteSuppressionConfirmee(const TTexteCleDefaut& t) { return TraduireCleOuDefaut(t.Cle, t.Defaut); }
}  // namespace

bool SupprimerSelectionAvecConfirmation(TListeNumeros& liste, bool (*estProtege)(uint32_t numero),
                                        void (*supprimer)(TListeNumeros& supprimables),
                                        const TTextesSuppressionAvecConfirmation& textes, TListeApresSuppression apres) {
  if (liste.nombre == 0) return false;
  TListeNumerosLocale supprimables, proteges;
  for (uint32_t i = 1; i <= liste.nombre; ++i) {
    const uint32_t numero = DonnerElementListeNumeros(liste, i);
    AjouterEnFinDeListeNumeros(numero, estProtege(numero) ? proteges.liste : supprimables.liste);
  }
  const uint32_t n = proteges.liste.nombre;
  // With 3 records selected and all 3 protected there is nothing to ask, so a message replaces the
  // question. `liste` keeps its content here, as it does after a refused question.
  if (supprimables.liste.nombre == 0) {
    AfficherMessage(true, TexteSuppressionConfirmee(liste.nombre == 1 ? textes.ProtegeUn : textes.ProtegesPlusieurs), "",
                    kmInformation, bmOk);
    return false;
  }
  std::string question;
  if (n == 0) {
    question = TexteSuppressionConfirmee(textes.SupprimerSelection);
  } else {
    question = std::to_string(n) + " " + TexteSuppressionConfirmee(textes.Element);
    // The singular text gets its separating space here; the plural text is appended as it stands.
    question += n == 1 ? " " + TexteSuppressionConfirmee(textes.NonSupprimeUn)
                       : TexteSuppressionConfirmee(textes.NonSupprimesPlusieurs);
    question += "\r\n" + TexteSuppressionConfirmee(textes.SupprimerReste);
  }
  if (AfficherMessage(true, question, "", kmConfirmation, 1 | 2) != reponseOui) return false;
  supprimer(supprimables.liste);
  LibererListeNumeros(liste);  // the copy takes a released list
  CopierListeNumeros(apres == TListeApresSuppression::Supprimes ? supprimables.liste : proteges.liste, liste);
  return true;
}

}  // namespace korvale
