#pragma once
// Network commands with which a base forwards record changes as orders, and the notifier of a
// base that queues them.
//
// TCommandeModification: a notification bound to a data item (not owned); on the wire the item
// travels by name and is looked up, on reading, in the base given by the receiving program
// (DefinirBaseCommandes). TCommandeModificationArticle adds a record (length-checked on
// reading) and two 32-bit values carried unchanged. TCommandeReseauComposee runs a list of
// commands (owned) in order; TNotificationsReseau is the one used for queued record changes.
//
// TNetNotifiantReseau queues copies of the orders it is given; once the queue holds its
// threshold, it sends one batch (a TNotificationsReseau of at most batch size + 1 orders, or
// one order alone for a batch size of 1) to every connected client; Vider sends everything.
// Main thread only.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "network/orders/CommandeReseau.h"

namespace korvale {

class TCustomNetDonnee;
class TNetBase;

class TCommandeModification : public TNotificationReseau {
  KORVALE_CLASSE(TCommandeModification, TNotificationReseau)
  TCommandeModification(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TNotificationReseau(temporaire, conteneur, detruireAZero) {}
  explicit TCommandeModification(TCustomNetDonnee* donnee) : donnee_(donnee) {}

  TCustomNetDonnee* DonnerNetDonnee() const noexcept { return donnee_; }
  // The item's TraiterCommandeModification; "<class>.Traiter : FNetDonnee non trouvée" without one.
  TResultat* Traiter() override;
  void EcrireRequete(IFormatter& formatter, TModeSerialisation mode) override;
  void LireRequete(IFormatter& formatter, TModeSerialisation mode) override;

  // The base in which received commands find their item (none: not found).
  static void DefinirBaseCommandes(TNetBase* base);

 protected:
  TCustomNetDonnee* donnee_ = nullptr;
};

class TCommandeModificationArticle : public TCommandeModification {
  KORVALE_CLASSE(TCommandeModificationArticle, TCommandeModification)
  TCommandeModificationArticle(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TCommandeModification(temporaire, conteneur, detruireAZero) {}
  TCommandeModificationArticle(TCustomNetDonnee* donnee, std::vector<uint8_t> article, int32_t valeur1,
                               int32_t valeur2)
      : TCommandeModification(donnee), article_(std::move(article)), valeur1_(valeur1), valeur2_(valeur2) {}
  // A copy: same item, a copy of the record, the same two values.
  explicit TCommandeModificationArticle(const TCommandeModificationArticle& autre);

  const std::vector<uint8_t>& DonnerArticle() const noexcept { return article_; }
  int32_t DonnerValeur1() const noexcept { return valeur1_; }
  int32_t DonnerValeur2() const noexcept { return valeur2_; }
  // Inherited, then value 2, value 1, the record's length and its bytes. A length that the rest
  // of the stream cannot hold raises EReadError.
  void EcrireRequete(IFormatter& formatter, TModeSerialisation mode) override;
  void LireRequete(IFormatter& formatter, TModeSerialisation mode) override;

 private:
  std::vector<uint8_t> article_;
  int32_t valeur1_ = 0;
  int32_t valeur2_ = 0;
};

class TCommandeReseauComposee : public TCommandeReseau {
  KORVALE_CLASSE(TCommandeReseauComposee, TCommandeReseau)
  TCommandeReseauComposee(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TCommandeReseau(temporaire, conteneur, detruireAZero) {}
  TCommandeReseauComposee(bool reponseAttendue, TInterlocuteur* interlocuteur);
  ~TCommandeReseauComposee() override;

  // Appends (owned from now on).
  void Ajouter(TOrdreReseau* commande);
  int32_t NombreCommandes() const noexcept { return static_cast<int32_t>(commandes_.size()); }
  TOrdreReseau* DonnerCommande(int32_t i) const { return commandes_.at(static_cast<size_t>(i)); }
  // Runs every command locally, in order; none.
  TResultat* Traiter() override;
  void EcrireRequete(IFormatter& formatter, TModeSerialisation mode) override;
  // A count the stream cannot hold, or an object that is not an order, raises EReadError.
  void LireRequete(IFormatter& formatter, TModeSerialisation mode) override;

 private:
  std::vector<TOrdreReseau*> commandes_;
};

class TNotificationsReseau : public TCommandeReseauComposee {
  KORVALE_CLASSE(TNotificationsReseau, TCommandeReseauComposee)
  TNotificationsReseau(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TCommandeReseauComposee(temporaire, conteneur, detruireAZero) {}
  explicit TNotificationsReseau(TInterlocuteur* interlocuteur) : TCommandeReseauComposee(false, interlocuteur) {}
};

class TNetNotifiantReseau : public TObject {
  KORVALE_CLASSE(TNetNotifiantReseau, TObject)
  TNetNotifiantReseau(int32_t seuil, int32_t tailleLot);
  ~TNetNotifiantReseau() override;

  // Ignored when n <= 0; the batch size is lowered to n when larger.
  void DefinirSeuil(int32_t n);
  // Accepted only when 0 < n <= threshold.
  void DefinirTailleLot(int32_t n);
  int32_t DonnerSeuil() const noexcept { return seuil_; }
  int32_t DonnerTailleLot() const noexcept { return tailleLot_; }
  int32_t NombreEnFile() const noexcept { return static_cast<int32_t>(file_.size()); }
  // Queues a copy of a record-change command (other orders are ignored); sends a batch once the
  // queue holds the threshold.
  void Ajouter(TOrdreReseau* ordre);
  void Envoyer(int32_t n);
  void Vider() { Envoyer(0); }

 private:
  std::deque<TOrdreReseau*> file_;
  int32_t seuil_ = 1;
  int32_t tailleLot_ = 1;
};

// Makes the commands known by name (start-up of the unit).
void InitialiserCommandesModification();

}  // namespace korvale
