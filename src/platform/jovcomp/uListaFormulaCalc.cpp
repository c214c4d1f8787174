#include "platform/jovcomp/uListaFormulaCalc.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/ParserFormulaJOV.h"

#include <algorithm>
#include <functional>

namespace folha {

namespace lista_formula_calc {
// Separates the name from the argument text in a key; no formula name contains it.
constexpr char ArgsSeparator = '\x1f';
} // namespace lista_formula_calc

Variant TFormulaCalc::Value() const {
    switch (Tipo) {
    case VarType::Boolean: return Variant(ValorBoolean);
    case VarType::Integer: return Variant(ValorInteger);
    case VarType::Real: return Variant(ValorReal);
    case VarType::Money: return Variant(ValorCurrency);
    case VarType::Text: return Variant(ValorString);
    case VarType::Date: return Variant(ValorDateTime);
    case VarType::Null: break;
    }
    return Variant();
}

namespace {
//! The name is its own key text (the keys are in lower case).
bool Minusculo(const std::string &nome) {
    return std::none_of(nome.begin(), nome.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}
} // namespace

size_t TListaFormulaCalc::KeyHash::Hash(int referencia, int cod_emp, int cod_col, std::string_view text) {
    size_t h = std::hash<std::string_view>()(text);
    h ^= std::hash<int64_t>()((int64_t(referencia) << 20) ^ (int64_t(cod_emp) << 40) ^ cod_col) +
         0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

TListaFormulaCalc::Key TListaFormulaCalc::MakeKey(int referencia, const std::string &nome, const TArgs *args,
                                                  int cod_emp, int cod_col) {
    Key k{referencia, cod_emp, cod_col, LowerCase(nome)};
    // Arguments given, even none (a call without arguments), are a set of values of their own: f()
    // must not find what f(50) stored. Only a lookup without arguments finds any entry of the name.
    if (args) {
        k.text += lista_formula_calc::ArgsSeparator;
        k.text += ArgsToStringSql(*args);
    }
    return k;
}

void TListaFormulaCalc::IndexEntry(int index) {
    const TFormulaCalc &e = items_[static_cast<size_t>(index)];
    if (e.CodEmp != 0 || e.CodCol != 0)
        ++entradas_de_colaborador_;
    // The first value stored answers later lookups: an existing key is kept (and, for a name in lower
    // case, found without building its text; the passes of a tax store the same names again and again).
    if (!Minusculo(e.Nome) || index_.find(KeyView{e.Referencia, e.CodEmp, e.CodCol, e.Nome}) == index_.end())
        index_.emplace(MakeKey(e.Referencia, e.Nome, nullptr, e.CodEmp, e.CodCol), index);
    if (e.Args)
        index_.emplace(MakeKey(e.Referencia, e.Nome, &*e.Args, e.CodEmp, e.CodCol), index);
    if (e.NomeId != 0)
        index_id_.emplace(KeyId{e.NomeId, e.Referencia, e.CodEmp, e.CodCol}, index);
}

void TListaFormulaCalc::ReindexDesde(int desde) {
    // A key found before `desde` is already at its first entry; the others are indexed again from the
    // entries that now stand from `desde` on (a name replaced late in a calculation touches few).
    std::erase_if(index_, [desde](const auto &k) { return k.second >= desde; });
    std::erase_if(index_id_, [desde](const auto &k) { return k.second >= desde; });
    entradas_de_colaborador_ = static_cast<int>(std::count_if(
        items_.begin(), items_.begin() + desde, [](const TFormulaCalc &e) { return e.CodEmp != 0 || e.CodCol != 0; }));
    for (int i = desde; i < Count(); ++i)
        IndexEntry(i);
}

int TListaFormulaCalc::Add(int referencia, const std::string &nome, Currency valor_currency, double valor_real,
                           int8_t valor_shortint, int32_t valor_integer, int16_t valor_smallint, bool valor_boolean,
                           TDateTime valor_datetime, const std::string &valor_string, double valor_extended,
                           const TArgs *args, int cod_emp, int cod_col) {
    TFormulaCalc e;
    e.Referencia = referencia;
    e.Nome = nome;
    e.ValorCurrency = valor_currency;
    e.ValorReal = valor_real;
    e.ValorShortInt = valor_shortint;
    e.ValorInteger = valor_integer;
    e.ValorSmallInt = valor_smallint;
    e.ValorBoolean = valor_boolean;
    e.ValorDateTime = valor_datetime;
    e.ValorString = valor_string;
    e.ValorExtended = valor_extended;
    if (args) {
        e.Args = *args;
        e.Args->SetSource(nullptr, nullptr); // the entry outlives the formula that built the arguments
    }
    e.CodEmp = cod_emp;
    e.CodCol = cod_col;
    e.NomeId = FormulaNameIdKnown(nome); // a text with arguments appended is never numbered: 0
    items_.push_back(std::move(e));
    int index = Count() - 1;
    IndexEntry(index);
    return index;
}

namespace {
void PoeValor(TFormulaCalc &e, const Variant &value) {
    e.Tipo = value.Type();
    switch (value.Type()) {
    case VarType::Boolean: e.ValorBoolean = value.AsBoolean(); break;
    case VarType::Integer: e.ValorInteger = value.AsInteger(); break;
    case VarType::Real: e.ValorReal = value.AsFloat(); break;
    case VarType::Money: e.ValorCurrency = value.AsCurrency(); break;
    case VarType::Text: e.ValorString = value.AsString(); break;
    case VarType::Date: e.ValorDateTime = value.AsDateTime(); break;
    case VarType::Null: break;
    }
}
} // namespace

int TListaFormulaCalc::Add(int referencia, const std::string &nome, const Variant &value, const TArgs *args,
                           int cod_emp, int cod_col) {
    int index = Add(referencia, nome, Currency(), 0, 0, 0, 0, false, TDateTime(), "", 0, args, cod_emp, cod_col);
    PoeValor(items_[static_cast<size_t>(index)], value);
    return index;
}

int TListaFormulaCalc::AddPorId(int referencia, uint32_t nome_id, const std::string &nome, const Variant &value,
                                int cod_emp, int cod_col) {
    TFormulaCalc e;
    e.Referencia = referencia;
    e.Nome = nome;
    e.CodEmp = cod_emp;
    e.CodCol = cod_col;
    e.NomeId = nome_id;
    PoeValor(e, value);
    items_.push_back(std::move(e));
    const int index = Count() - 1;
    IndexEntry(index);
    return index;
}

int TListaFormulaCalc::SubstituiPorId(int referencia, uint32_t nome_id, const std::string &nome, const Variant &value) {
    int index = 0;
    if (!FormulaCalculadaPorId(referencia, nome_id, index))
        return AddPorId(referencia, nome_id, nome, value);
    TFormulaCalc &e = items_[static_cast<size_t>(index)];
    const TFormulaCalc vazio;
    e.ValorCurrency = vazio.ValorCurrency, e.ValorReal = 0, e.ValorShortInt = 0, e.ValorInteger = 0;
    e.ValorSmallInt = 0, e.ValorBoolean = false, e.ValorDateTime = vazio.ValorDateTime, e.ValorString.clear();
    e.ValorExtended = 0;
    PoeValor(e, value);
    return index;
}

bool TListaFormulaCalc::FormulaCalculada(int referencia, const std::string &nome, int &index, const TArgs *args,
                                         int cod_emp, int cod_col) const {
    // Names are mostly asked in lower case and without arguments: then no key text is built.
    auto it = !args && Minusculo(nome) ? index_.find(KeyView{referencia, cod_emp, cod_col, nome})
                                       : index_.find(MakeKey(referencia, nome, args, cod_emp, cod_col));
    if (it == index_.end())
        return false;
    index = it->second;
    return true;
}

const TFormulaCalc &TListaFormulaCalc::GetFormulaCalc(int index) const {
    if (index < 0 || index >= Count())
        throw EInternalError("TListaFormulaCalc.GetFormulaCalc: índice fora da lista (" + std::to_string(index) +
                             " de " + std::to_string(Count()) + ")");
    return items_[static_cast<size_t>(index)];
}

TFormulaCalc *TListaFormulaCalc::GetFormulaCalcV(int referencia, const std::string &nome) {
    int index = 0;
    if (!FormulaCalculada(referencia, nome, index))
        return nullptr;
    return &items_[static_cast<size_t>(index)];
}

void TListaFormulaCalc::DeleteFormula(int referencia, const std::string &nome) {
    // Most names asked are not in the list: when no entry belongs to a given employee, every entry of
    // the name has the key without arguments of employee 0, and the index says so without a pass.
    int index = 0;
    if (entradas_de_colaborador_ == 0 && !FormulaCalculada(referencia, nome, index))
        return;
    const auto apaga = [&](const TFormulaCalc &e) { return e.Referencia == referencia && SameText(e.Nome, nome); };
    const auto primeiro = std::find_if(items_.begin(), items_.end(), apaga);
    if (primeiro == items_.end())
        return;
    const int desde = static_cast<int>(primeiro - items_.begin());
    items_.erase(std::remove_if(primeiro, items_.end(), apaga), items_.end());
    ReindexDesde(desde);
}

void TListaFormulaCalc::Substitui(int referencia, const std::string &nome, const Variant &value) {
    // A name not in the list is only added: when no entry belongs to a given employee, the index knows every
    // entry of the name by its key without arguments (as DeleteFormula relies on), and no pass is made.
    int index = 0;
    if (entradas_de_colaborador_ == 0 && !FormulaCalculada(referencia, nome, index)) {
        Add(referencia, nome, value);
        return;
    }
    // A tax's pass publishes its names again and again: where the name's only entry is the plain one
    // an earlier pass stored, its value changes in place, and no entry after it is indexed again.
    const auto doNome = [&](const TFormulaCalc &e) { return e.Referencia == referencia && SameText(e.Nome, nome); };
    const auto primeiro = std::find_if(items_.begin(), items_.end(), doNome);
    if (primeiro != items_.end() && primeiro->Nome == nome && !primeiro->Args && primeiro->CodEmp == 0 &&
        primeiro->CodCol == 0 && std::none_of(primeiro + 1, items_.end(), doNome)) {
        TFormulaCalc &e = *primeiro;
        const TFormulaCalc vazio;
        e.ValorCurrency = vazio.ValorCurrency, e.ValorReal = 0, e.ValorShortInt = 0, e.ValorInteger = 0;
        e.ValorSmallInt = 0, e.ValorBoolean = false, e.ValorDateTime = vazio.ValorDateTime, e.ValorString.clear();
        e.ValorExtended = 0;
        PoeValor(e, value);
        return;
    }
    DeleteFormula(referencia, nome);
    Add(referencia, nome, value);
}

void TListaFormulaCalc::Assign(const TListaFormulaCalc &other) {
    if (this == &other)
        return;
    items_ = other.items_;
    index_ = other.index_;
    index_id_ = other.index_id_;
    entradas_de_colaborador_ = other.entradas_de_colaborador_;
}

void TListaFormulaCalc::Clear() {
    items_.clear();
    index_.clear();
    index_id_.clear();
    entradas_de_colaborador_ = 0;
}

} // namespace folha
