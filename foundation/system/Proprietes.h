#pragma once
// Property trees: named typed values addressed by dotted paths ("xi.debugxi"); a value may
// itself be a tree. Names are unique at each level, compared without regard to case, and
// kept sorted. TSauvegardeurXML writes a tree into the children of an XML element and
// reads it back; TEncodageSetOf writes sets of the numbers 0..255 as texts like "[1..3,5]".
//
// Ownership: a tree owns its values; a sub-tree is held by a shared pointer, so a value
// copied out of a tree shares the sub-tree and never outlives it unsafely.
// Failures: kind mismatches, bad paths, missing properties and unknown tags throw the
// EExceptionPropriete family; adding an existing name throws EStringListError; a number
// that cannot be read from XML throws EConvertError. The tree is left as it was, apart
// from sub-trees already created on the way down a path.
// Thread-safety: a tree is used by one thread. Texts are Windows-1252; the XML side is
// UTF-8.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/objects/Exception.h"

struct _xmlNode;

namespace korvale {

class TProprietes;

enum TypeGenreValeurProp : uint8_t {
    tvInteger = 0,
    tvCardinal = 1,
    tvInt64 = 2,
    tvExtended = 3,
    tvString = 4,
    tvBoolean = 5,
    tvProprietes = 6,
    tvSet = 7,
    tvBlob = 8,
    tvDateTime = 9,
};

// A set of the numbers 0..255: bit n of byte n div 8.
using TypeEnsembleOctets = std::array<uint8_t, 32>;

// A value record. Possede is True for a record that belongs to a tree, False for a
// temporary one made by the CreerValeurProp... operations. Only the member of its kind
// is meaningful.
struct TypeValeurProp {
    bool Possede = false;
    TypeGenreValeurProp Genre = tvInteger;
    int32_t Entier = 0;
    uint32_t Cardinal = 0;
    int64_t Int64 = 0;
    long double Extended = 0;
    double DateTime = 0;
    bool Booleen = false;
    std::string Chaine;
    std::shared_ptr<TProprietes> Proprietes;
    TypeEnsembleOctets Ensemble{};
    std::vector<uint8_t> Blob;
};

// The run time's base exception is the root of these.
KORVALE_EXCEPTION(EExceptionPropriete, Exception);
KORVALE_EXCEPTION(EExceptionProprieteTypeMismatch, EExceptionPropriete);
KORVALE_EXCEPTION(EExceptionProprieteInexistante, EExceptionPropriete);
KORVALE_EXCEPTION(EExceptionProprietePathInvalide, EExceptionPropriete);
KORVALE_EXCEPTION(EExceptionSauvegardeurXML, EExceptionPropriete);

TypeValeurProp CreerValeurPropEntier(int32_t v);
TypeValeurProp CreerValeurPropCardinal(uint32_t v);
TypeValeurProp CreerValeurPropInt64(int64_t v);
TypeValeurProp CreerValeurPropExtended(long double v);
TypeValeurProp CreerValeurPropDateTime(double v);
TypeValeurProp CreerValeurPropChaine(const std::string& v);
TypeValeurProp CreerValeurPropBooleen(bool v);
TypeValeurProp CreerValeurPropProprietes(std::shared_ptr<TProprietes> v);

// Throws EExceptionProprieteTypeMismatch "Type mismatch : <attendu> attendu <trouve> trouvé".
void VerifierGenreValeurProp(TypeGenreValeurProp trouve, TypeGenreValeurProp attendu);
int32_t DonnerEntierValeurProp(const TypeValeurProp& v);
uint32_t DonnerCardinalValeurProp(const TypeValeurProp& v);
int64_t DonnerInt64ValeurProp(const TypeValeurProp& v);
long double DonnerExtendedValeurProp(const TypeValeurProp& v);
double DonnerDateTimeValeurProp(const TypeValeurProp& v);
std::string DonnerChaineValeurProp(const TypeValeurProp& v);
bool DonnerBooleenValeurProp(const TypeValeurProp& v);
std::shared_ptr<TProprietes> DonnerProprietesValeurProp(const TypeValeurProp& v);
TypeEnsembleOctets DonnerEnsembleValeurProp(const TypeValeurProp& v);

// Same kind and same content (sub-trees: the same object; extended within 1e-16).
bool SontValeursPropEgales(const TypeValeurProp& a, const TypeValeurProp& b);
void LibererValeurProp(TypeValeurProp& v);

// One stored value (its record marked as owned).
class TValeurProp {
public:
    explicit TValeurProp(const TypeValeurProp& valeur);
    static std::unique_ptr<TValeurProp> CreateEnsemble(const uint8_t* octets, int32_t taille);
    static std::unique_ptr<TValeurProp> CreateBlob(const uint8_t* donnees, int32_t taille);
    const TypeValeurProp& Valeur() const { return valeur_; }

private:
    TypeValeurProp valeur_;
};

class TEnumerateurProprietes;

class TProprietes {
public:
    TProprietes() = default;
    TProprietes(const TProprietes&) = delete;
    TProprietes& operator=(const TProprietes&) = delete;

    void Vider();
    void AffecterValeur(const std::string& chemin, std::unique_ptr<TValeurProp> valeur,
                        bool remplacer);
    void Ajouter(const std::string& chemin, const TypeValeurProp& valeur);
    void Remplacer(const std::string& chemin, const TypeValeurProp& valeur);
    void AjouterEnsemble(const std::string& chemin, const uint8_t* octets, int32_t taille);
    // A copy of the stored record (sharing its sub-tree).
    bool Chercher(const std::string& chemin, TypeValeurProp& valeur) const;
    void Lire(const std::string& chemin, TypeValeurProp& valeur) const;
    // Like Chercher, but a path through a value that is not a sub-tree gives False.
    bool Existe(const std::string& chemin) const;
    int32_t DonnerNombre() const { return static_cast<int32_t>(noms_.size()); }
    void DonnerPropriete(int32_t indice, std::string& nom, TypeValeurProp& valeur) const;
    std::unique_ptr<TEnumerateurProprietes> CreerEnumerateur() const;

    int32_t DonnerEntier(const std::string& chemin, int32_t defaut) const;
    std::string DonnerChaine(const std::string& chemin, const std::string& defaut) const;
    bool DonnerBooleen(const std::string& chemin, bool defaut) const;
    // Copies the first taille bytes (at most 32) of the set at the path, of any kind.
    bool LireEnsemble(const std::string& chemin, uint8_t* octets, int32_t taille) const;

    // Mode 0: the variable takes the value at the path when there is one (kind checked);
    // mode 1: the variable's value is added under the path; other modes: nothing.
    void EchangerEntier(const std::string& chemin, int32_t& variable, int32_t mode);
    void EchangerCardinal(const std::string& chemin, uint32_t& variable, int32_t mode);
    void EchangerInt64(const std::string& chemin, int64_t& variable, int32_t mode);
    void EchangerExtended(const std::string& chemin, long double& variable, int32_t mode);
    void EchangerDateTime(const std::string& chemin, double& variable, int32_t mode);
    void EchangerChaine(const std::string& chemin, std::string& variable, int32_t mode);
    void EchangerBooleen(const std::string& chemin, bool& variable, int32_t mode);
    // A one-byte enumeration stored as an integer.
    void EchangerEnumere(const std::string& chemin, uint8_t& variable, int32_t mode);
    void EchangerEnsemble(const std::string& chemin, uint8_t* octets, int32_t taille,
                          int32_t mode);

private:
    friend class TEnumerateurProprietes;
    // Position of the name, or where it would go; second: found.
    std::pair<size_t, bool> Trouver(const std::string& nom) const;
    std::vector<std::pair<std::string, std::unique_ptr<TValeurProp>>> noms_;
};

// The leaves of a tree, depth first, in sorted name order at each level; sub-trees
// themselves are never yielded. The tree must outlive the enumerator and stay unchanged.
struct TypeCoupleEnumere {
    std::string Nom;  // the full dotted path
    TypeValeurProp Valeur;
};

class TEnumerateurProprietes {
public:
    TEnumerateurProprietes(const TProprietes& arbre, std::string prefixe);
    bool Suivant();
    TypeCoupleEnumere Courant() const;

private:
    const TProprietes& arbre_;
    int32_t position_ = -1;
    std::string prefixe_;
    std::unique_ptr<TEnumerateurProprietes> enfant_;
};

class TSauvegardeurXML {
public:
    TSauvegardeurXML() = delete;
    // Appends one child element per name, in sorted order.
    static void Sauver(const TProprietes& arbre, _xmlNode* element);
    // Empties the tree, then reads every child element back.
    static void Charger(TProprietes& arbre, _xmlNode* element);
    static TypeGenreValeurProp DonnerGenre(const std::string& tag);
};

class TEncodageSetOf {
public:
    TEncodageSetOf() = delete;
    static std::string EnsembleVersTexte(const TypeEnsembleOctets& ensemble);
    // False for a text that is not "[...]" of numbers and ranges; the members read so far stay.
    static bool TexteVersEnsemble(const std::string& texte, TypeEnsembleOctets& ensemble);
    static void Decouper(const std::string& texte, const std::string& separateur,
                         std::vector<std::string>& parties);
};

}  // namespace korvale
