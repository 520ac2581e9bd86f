/*
 * Carries an order to its interlocutor, either by running it in this process or by passing it to
 * an asynchronous sender. Both routes find the needed type at run time, and a failed cast becomes
 * a TErreur result.
 */
#include "network/orders/ComportementCS.h"

#include "network/orders/Interlocuteur.h"

namespace korvale {

TResultat* TComportementLocal::Executer(TObject* objet, TInterlocuteur*) const {
  // A null object fails this cast too, so it ends in the error below, named NIL.
  if (auto* ordre = dynamic_cast<TOrdreReseau*>(objet)) return ordre->TraiterAvecCrochets();
  return Creer<TErreur>(FormaterTexte("L'objet de classe %s n'est pas un TOrdreReseau",
                                      {TArgFormat(objet ? objet->ClassName() : "NIL")}));
}

TResultat* TComportementAsynchrone::Executer(TObject* objet, TInterlocuteur* interlocuteur) const {
  // Must come first: the error below calls ClassName() on the interlocutor.
  if (!interlocuteur) return nullptr;
  if (auto* asynchrone = dynamic_cast<IInterlocuteurAsynchrone*>(interlocuteur)) {
    asynchrone->ExecuterAsynchrone(dynamic_cast<TOrdreReseau*>(objet));
    return nullptr;
  }
  return Creer<TErreur>(FormaterTexte("Le comportement client serveur %s n'est pas impl\xE9ment\xE9 par la classe %s",
                                      {TArgFormat(ClassName()), TArgFormat(interlocuteur->ClassName())}));
}

}  // namespace korvale
