#pragma once
// The interpreter's cache of evaluated names (`TListaFormulaCalc`): one entry per reference month,
// name text (extended by the vocabulary with argument texts where it wants), optionally the argument
// values of the call, and company and employee (0 and 0 outside the annual consultation).
// The first value stored for a key answers every later lookup, whoever looks it up.
//
// Entries are found by their name text or, for a name the process has numbered (FormulaNameId: the names
// of compiled formulas and of the vocabulary), by that number: the interpreter keeps and reads its names by
// number, so a cached name costs no text comparison or hashing when a formula asks for it again. An entry
// stored by text under a numbered name (a payroll function storing "valorinssn") is found by number too.
#include "platform/Currency.h"
#include "platform/TDateTime.h"
#include "platform/Variant.h"
#include "platform/jovcomp/ParserFormulaArgs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace folha {

//! One cached value. Each name fills the field of its kind; the others stay zero.
struct TFormulaCalc {
    int Referencia = 0;          //!< YYYYMM, or 0 for names cached without a month
    std::string Nome;            //!< the key text as stored
    Currency ValorCurrency;      //!< amounts, rates, day counts handled as amounts
    double ValorReal = 0;        //!< reals
    int8_t ValorShortInt = 0;    //!< small day and dependant counts
    int32_t ValorInteger = 0;    //!< codes, counts, year-month values
    int16_t ValorSmallInt = 0;   //!< the experience-term day count
    bool ValorBoolean = false;   //!< flags
    TDateTime ValorDateTime;     //!< dates
    std::string ValorString;     //!< texts
    double ValorExtended = 0;    //!< extended reals
    std::optional<TArgs> Args;   //!< the argument values the entry was stored with, if any
    int CodEmp = 0;              //!< company (annual consultation only)
    int CodCol = 0;              //!< employee (annual consultation only)
    uint32_t NomeId = 0;         //!< the name's process-wide number, 0 for a text never numbered
    VarType Tipo = VarType::Null; //!< the kind filled when stored through the Variant overload of Add

    //! The value of the kind recorded by the Variant overload of Add (null when added field by field).
    Variant Value() const;
};

class TListaFormulaCalc {
public:
    //! Stores an entry, field by field as the vocabulary passes them; returns its index.
    //! A key already present keeps answering with its first entry.
    int Add(int referencia, const std::string &nome, Currency valor_currency, double valor_real, int8_t valor_shortint,
            int32_t valor_integer, int16_t valor_smallint, bool valor_boolean, TDateTime valor_datetime,
            const std::string &valor_string, double valor_extended, const TArgs *args = nullptr, int cod_emp = 0,
            int cod_col = 0);
    //! Stores a value in the field of its type (Integer, Money, Real, Boolean, Date, Text).
    int Add(int referencia, const std::string &nome, const Variant &value, const TArgs *args = nullptr,
            int cod_emp = 0, int cod_col = 0);

    //! Stores an entry of a numbered name (`nome` is its text, for the lookups by text); returns its index.
    int AddPorId(int referencia, uint32_t nome_id, const std::string &nome, const Variant &value, int cod_emp = 0,
                 int cod_col = 0);
    //! Sets the value of the first entry of a numbered name, or stores one: the entry then answers with
    //! the latest value (names computed and stored on every use).
    int SubstituiPorId(int referencia, uint32_t nome_id, const std::string &nome, const Variant &value);
    //! The first entry of the month and numbered name (stored by number or by its text, without arguments
    //! or with any); no text is compared.
    bool FormulaCalculadaPorId(int referencia, uint32_t nome_id, int &index, int cod_emp = 0, int cod_col = 0) const {
        auto it = index_id_.find(KeyId{nome_id, referencia, cod_emp, cod_col});
        if (it == index_id_.end())
            return false;
        index = it->second;
        return true;
    }

    //! True when an entry exists for the month, name (any letter case) and company/employee; when `args`
    //! is given (also with no arguments), only an entry stored with those argument values matches;
    //! without `args`, the first entry of the name. `index` designates it.
    bool FormulaCalculada(int referencia, const std::string &nome, int &index, const TArgs *args = nullptr,
                          int cod_emp = 0, int cod_col = 0) const;
    //! The entry at `index`; throws EInternalError naming the list when out of range.
    const TFormulaCalc &GetFormulaCalc(int index) const;
    //! The first entry of the month and name (for changing its stored values), or nullptr.
    TFormulaCalc *GetFormulaCalcV(int referencia, const std::string &nome);
    //! Forgets every entry of the month and name (any arguments, company or employee).
    void DeleteFormula(int referencia, const std::string &nome);
    //! DeleteFormula and Add of the value without arguments: the name's one entry afterwards.
    void Substitui(int referencia, const std::string &nome, const Variant &value);
    //! Becomes a copy of `other` (the hand-over between an interpreter and its nested one).
    void Assign(const TListaFormulaCalc &other);
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }

private:
    struct Key {
        int referencia;
        int cod_emp;
        int cod_col;
        std::string text; // lower-cased name, then (with arguments) a separator and the argument text
        bool operator==(const Key &) const = default;
    };
    //! A key looked up without building its text (a name already in lower case, no arguments).
    struct KeyView {
        int referencia;
        int cod_emp;
        int cod_col;
        std::string_view text;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const Key &k) const { return Hash(k.referencia, k.cod_emp, k.cod_col, k.text); }
        size_t operator()(const KeyView &k) const { return Hash(k.referencia, k.cod_emp, k.cod_col, k.text); }
        static size_t Hash(int referencia, int cod_emp, int cod_col, std::string_view text);
    };
    struct KeyEq {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A &a, const B &b) const {
            return a.referencia == b.referencia && a.cod_emp == b.cod_emp && a.cod_col == b.cod_col &&
                   std::string_view(a.text) == std::string_view(b.text);
        }
    };
    struct KeyId {
        uint32_t id;
        int referencia;
        int cod_emp;
        int cod_col;
        bool operator==(const KeyId &) const = default;
    };
    struct KeyIdHash {
        size_t operator()(const KeyId &k) const {
            uint64_t h = (uint64_t(k.id) << 32) ^ uint32_t(k.referencia);
            h ^= (uint64_t(uint32_t(k.cod_emp)) << 17) ^ (uint64_t(uint32_t(k.cod_col)) << 41);
            return size_t(h * 0x9e3779b97f4a7c15ULL);
        }
    };
    static Key MakeKey(int referencia, const std::string &nome, const TArgs *args, int cod_emp, int cod_col);
    void IndexEntry(int index);
    //! Indexes again the entries from `desde` on, after those before it kept their places.
    void ReindexDesde(int desde);

    std::vector<TFormulaCalc> items_;
    //! First entry of each key, with and without the argument values.
    std::unordered_map<Key, int, KeyHash, KeyEq> index_;
    //! First entry of each numbered name.
    std::unordered_map<KeyId, int, KeyIdHash> index_id_;
    int entradas_de_colaborador_ = 0; //!< entries stored for a given company or employee (not 0/0)
};

} // namespace folha
