// The import vocabulary's option texts and fixed descriptions (the web HR sends an option's number, the
// review shows its text), the acquisition period a vacation of the web HR is taken from, and the
// values stored beside the registers: the photograph downloaded with the records, the FGTS balance
// before a termination and the order of a cost-centre allocation.
#include "import/webhr/uParserZubraNomes.h"

#include "engine/uPeriodoAquisitivo.h"
#include "foundation/uCalcPeriodos.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uRHTypes.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace folha {

const char *const cListaEstadoCivil[7] = {"Solteiro",      "Casado", "Divorciado", "Viúvo", "Separado judicialmente",
                                          "União estável", "Outros"};
const char *const cListaFormaPagto[4] = {"Mensal", "Quinzenal", "Diário", "Semanal"};
// This system's situation of each leave motive of the web HR, 1 to 24 (0: none).
const int cListaCodMotivoSituacao[24] = {0,  1,  2,  21, 0,  12, 0,  6,  78, 36, 16, 41,
                                         51, 71, 32, 33, 34, 3,  21, 13, 0,  72, 61, 11};

namespace vocabulario_zubra {

namespace {

//! A valid key: digits only once the quotes are gone (TParserZUBRA::ValorValido with the numeric test).
bool Chave(std::string s) { return TParserZUBRA::ValorValido(s, true); }

//! A valid key read as the integer it is (digits only, so the reading cannot fail short of overflow).
int Estrito(const std::string &s) {
    int64_t v = 0;
    if (!TextToInt64(Trim(s), v))
        throw EDadosInvalidos("'" + s + "' não é um valor inteiro válido");
    return static_cast<int>(v);
}

//! The text read as an integer, prPadrao when it is not one.
int IntOu(const std::string &s, int prPadrao) {
    int64_t v = 0;
    return TextToInt64(Trim(s), v) ? static_cast<int>(v) : prPadrao;
}

//! The text of an option routine for a valid key, prNaoInformado otherwise.
template <class F> Variant Opcao(const std::string &prValor, const char *prNaoInformado, F prRotina) {
    if (!Chave(prValor))
        return Variant(std::string(prNaoInformado));
    return Variant(prRotina(Estrito(prValor)));
}

//! What follows the first "-" and the character after it ("07 - Ensino médio completo" gives the
//! description); without a "-" the text from its second character.
std::string DepoisDoTraco(const std::string &t) {
    const size_t traco = t.find('-');
    const size_t ini = traco == std::string::npos ? 1 : traco + 2;
    return ini >= t.size() ? std::string() : t.substr(ini);
}

//! The first digit of a valid key chooses the text of the list (empty past its end); not a key gives
//! prNaoInformado.
std::string PorPrimeiroDigito(const std::string &prValor, const char *const *prLista, size_t prTamanho,
                              const char *prNaoInformado) {
    if (!Chave(prValor))
        return prNaoInformado;
    const size_t d = static_cast<size_t>(Trim(prValor)[0] - '0');
    return d < prTamanho ? prLista[d] : "";
}

Variant Primeiro(const std::string &sql, const std::vector<Variant> &params) {
    const TQueryResult r = ConexaoAtual()->Query(sql, params);
    return r.rows.empty() || r.rows[0].empty() ? Variant() : r.rows[0][0];
}

//! yyyymm of a date "dd/mm/yyyy" (characters 7 to 10 and 4 to 5), read strictly.
int RefDaData(const std::string &prData) {
    const std::string d = Trim(prData);
    const std::string ref = (d.size() >= 10 ? d.substr(6, 4) : "") + (d.size() >= 5 ? d.substr(3, 2) : "");
    return Estrito(ref);
}

// --- the acquisition period of a vacation -----------------------------------------------------------------

//! The first period a vacation of the web HR from prIniGozo to prFimGozo is taken from; none when the
//! employee is unknown, the start is empty or the admission is after it.
std::optional<TPerAqui> PeriodoDaFerias(TParserZUBRA &p, TArgs &a) {
    const int emp = a[0].AsInteger(), col = a[1].AsInteger();
    const std::string prIniGozo = T(a, 2), prFimGozo = T(a, 3);
    std::optional<TDateTime> inicio;
    if (!Trim(prIniGozo).empty()) {
        const std::string c = Trim(TParserZUBRA::ConverteDataTiraTraco(prIniGozo, true));
        inicio = c.size() >= 8 && c.size() <= 10 ? ParseDate(c) : std::nullopt;
        if (!inicio)
            throw EDadosInvalidos("'" + prIniGozo + "' não é uma data válida");
    }
    TPeriodoAquisitivo periodos;
    periodos.Select_Colaboradores("BDCODEMP = " + std::to_string(emp), "BDCODCOL = " + std::to_string(col),
                                  inicio ? inicio->Referencia() : p.RefEmUso(), false);
    if (!periodos.TemColaborador() || !inicio || periodos.GetDATAADMCOL() > *inicio)
        return std::nullopt;
    const TListPerAqui *lista = periodos.GetListaPerAquisFerColetivas(
        emp, col, *inicio, TParserZUBRA::GetQdeDiasPeriodo(prIniGozo, prFimGozo), false, 0, false);
    if (!lista || lista->Count() == 0)
        return std::nullopt;
    return lista->GetPerAquis(0);
}

#define M(...)                                                                                                         \
    [](TParserZUBRA &p, TArgs &a) -> Variant {                                                                         \
        (void)p;                                                                                                       \
        (void)a;                                                                                                       \
        __VA_ARGS__                                                                                                    \
    }

using C = TPreencheCombosRH;

} // namespace

const std::vector<TNomeZubra> &NomesDeOpcoes() {
    static const std::vector<TNomeZubra> nomes{
        // --- the option lists of the registers, by the option's number
        {"GetDescCabelosCol", TChave::Nenhuma, VarType::Null,
         M(return Opcao(T(a, 0), "Não informado", C::GetDescColCabelo);)},
        {"GetDescCorCol", TChave::Nenhuma, VarType::Null,
         M(return Opcao(T(a, 0), "Não informado", C::GetDescColRaca);)},
        {"GetDescOlhosCol", TChave::Nenhuma, VarType::Null,
         M(return Opcao(T(a, 0), "Não informado", C::GetDescColOlhos);)},
        {"GetDescTipoSanguineo", TChave::Nenhuma, VarType::Null,
         M(return Opcao(T(a, 0), "Não informado", C::GetDescColTipoSangue);)},
        {"GetDescDeficienciaCol", TChave::Nenhuma, VarType::Null,
         M(return Opcao(T(a, 0), "Nenhuma", C::GetDescColDef);)},
        {"GetIncidenciaBase", TChave::Nenhuma, VarType::Null,
         M(return Opcao(T(a, 0), "Nenhuma", C::GetDescColIncAdic);)},
        {"GetDescNatEstagio", TChave::Nenhuma, VarType::Null,
         M(return Opcao(T(a, 0), "Não informado", C::GetDescNaturezaEstagio);)},
        {"GetDescNivelEstagio", TChave::Nenhuma, VarType::Null,
         M(return Opcao(T(a, 0), "Não informado", C::GetDescNivelEstagio);)},
        {"GetTipoColaborador", TChave::Nenhuma, VarType::Null, M(return Opcao(T(a, 0), "0", C::GetDescColTipoCol);)},
        {"GetDescOrgaoClasse", TChave::Nenhuma, VarType::Null, M({
             if (!Chave(T(a, 0)))
                 return Variant("Não informado");
             // the web HR's body of the register (0, 1, 2) as this system numbers it
             const int v = Estrito(T(a, 0));
             return Variant(C::GetDescTipoOrgaoClasse(v == 1 ? 2 : v == 2 ? 1 : 0));
         })},
        {"GetDescTipoEmitente", TChave::Nenhuma, VarType::Null,
         M(return Opcao(T(a, 0), "", [](int v) { return C::GetDescTipoEmitente(v - 1); });)},
        {"GetDescGrauInstrucao", TChave::Nenhuma, VarType::Null,
         M(return Opcao(T(a, 0), "", [](int v) { return DepoisDoTraco(C::GetDescGrauInst(v - 1)); });)},
        {"GetDescTipoAdmCol", TChave::Nenhuma, VarType::Null,
         M(return Opcao(T(a, 0), "", [&p](int v) { return C::GetDescTipoAdmCol(p.Owner(), v + 1); });)},
        {"GetDescNaturezaOcupacao", TChave::Nenhuma, VarType::Null, M({
             return Opcao(T(a, 0), "0", [](int v) {
                 const std::string t = TColaborador().GetDescNatOcup(v);
                 return t.find('-') == std::string::npos ? t : DepoisDoTraco(t);
             });
         })},
        {"GetDescEmitente", TChave::Nenhuma, VarType::Null,
         M(return Variant(C::GetDescTipoEmitente(IntOu(T(a, 0), 0)));)},
        {"GetDescLocalAcid", TChave::Nenhuma, VarType::Null,
         M(return Variant(C::GetDescTipoLocalAcidente(IntOu(T(a, 0), 0)));)},
        {"GetDescLocalTrabIntermitente", TChave::Texto, VarType::Text,
         M(return Variant(C::GetDescLocalTrabIntermitente(IntOu(T(a, 0), 0)));)},
        {"GetDescTipoAcidente", TChave::Nenhuma, VarType::Null,
         M(return Variant(C::GetDescTipoAcidente(IntOu(T(a, 0), 1) - 1));)},
        {"GetDescTipoArea", TChave::Nenhuma, VarType::Null,
         M(return Variant(C::GetDescTipoArea(IntOu(T(a, 0), 1) - 1));)},
        {"GetDescTipoCat", TChave::Nenhuma, VarType::Null,
         M(return Variant(C::GetDescTipoCAT(IntOu(T(a, 0), 1) - 1));)},
        // --- fixed descriptions and conversions by table
        {"GetDescEstadoCivil", TChave::Nenhuma, VarType::Null,
         M(return Variant(PorPrimeiroDigito(T(a, 0), cListaEstadoCivil, 7, "Não informado"));)},
        {"GetDescFormaPagtoCol", TChave::Nenhuma, VarType::Null,
         M(return Variant(PorPrimeiroDigito(T(a, 0), cListaFormaPagto, 4, ""));)},
        {"ConverteMotivoSituacao", TChave::Nenhuma, VarType::Null, M({
             if (Trim(T(a, 0)).empty())
                 return Variant(0);
             const int v = Estrito(T(a, 0));
             return Variant(v >= 1 && v <= 24 ? cListaCodMotivoSituacao[v - 1] : 0);
         })},
        {"GetIndicativoNoturno", TChave::Nenhuma, VarType::Null,
         M(return Variant(T(a, 0) == "2"   ? 0
                          : T(a, 0) == "1" ? 1
                                           : 2);)},
        {"GetIndicativoNoturno_JSONColab", TChave::Nenhuma, VarType::Null, M(return Variant(IntOu(T(a, 0), 0));)},
        // --- the acquisition period a vacation is taken from (company and employee as integers)
        {"GetIniPerAquis", TChave::Texto, VarType::Text, M({
             const auto per = PeriodoDaFerias(p, a);
             return Variant(per ? FormatDateTime("dd/mm/yyyy", per->FPerAquiIni) : std::string());
         })},
        {"GetFimPerAquis", TChave::Texto, VarType::Text, M({
             const auto per = PeriodoDaFerias(p, a);
             return Variant(per ? FormatDateTime("dd/mm/yyyy", per->FPerAquiFim) : std::string());
         })},
        {"GetSaldoPerAquis", TChave::Texto, VarType::Text, M({
             const auto per = PeriodoDaFerias(p, a);
             return Variant(per ? per->FSaldoInicial : Currency());
         })},
        {"GetDiasFeriasGozo", TChave::Texto, VarType::Integer, M({
             // the days already taken of a 30-day right
             const auto per = PeriodoDaFerias(p, a);
             return Variant(per ? Currency::FromUnits(30) - per->FSaldoInicial : Currency());
         })},
        // --- values stored beside the registers
        {"GetFotoColaborador", TChave::Nenhuma, VarType::Null, M({
             const std::string nome = T(a, 0);
             if (nome.empty())
                 return Variant(0);
             const TQueryResult r =
                 ConexaoAtual()->Query("select BDIMAGEM from QRH_ZUBRA_TFOTOS where BDNOMEIMG = ?", {Variant(nome)});
             if (r.rows.empty() || r.rows[0][0].IsNull())
                 return Variant(0);
             return Variant(r.rows[0][0].AsString()); // the photograph's bytes
         })},
        {"GetSaldoFGTS", TChave::Texto, VarType::Money, M({
             std::string emp = T(a, 0), col = T(a, 1);
             if (!Chave(emp) || !Chave(col))
                 return Variant(Currency());
             // the web HR sends its own key of the employee; a code of this system stays as it is
             const Variant codigo =
                 Primeiro("select BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDIDZUBRA = ?",
                          {Variant(Estrito(emp)), Variant(Estrito(col))});
             if (!codigo.IsNull())
                 col = codigo.AsString();
             std::string digitos;
             for (char c : T(a, 2))
                 if (std::isdigit(static_cast<unsigned char>(c)))
                     digitos += c;
             if (!Chave(col) || digitos.size() != 8)
                 return Variant(Currency());
             try {
                 const Variant saldo = Primeiro(
                     "select first 1 BDSALDOFGTS from QRHF_SP_FICHAFGTS2(?, ?, ?) order by BDREF desc",
                     {Variant("TEMP.BDCODEMP = " + std::to_string(Estrito(emp))),
                      Variant("TEMP.BDCODCOL = " + std::to_string(Estrito(col))), Variant(RefDaData(T(a, 2)))});
                 return Variant(saldo.IsNull() ? Currency() : saldo.AsCurrency());
             } catch (const std::exception &) {
                 throw EDadosInvalidos("Erro ao calcular o saldo de FGTS. Verifique se o coeficiente JAM está correto, "
                                       "no cadastro de empresas");
             }
         })},
        {"GetOrdemHistAloc", TChave::Texto, VarType::Integer, M({
             const std::string emp = T(a, 0), zubra = T(a, 1), col = T(a, 2), competencia = T(a, 3), cc = T(a, 4);
             if (!Chave(emp) || !Chave(zubra) || !Chave(col) || !Chave(cc) || Trim(competencia).empty())
                 return Variant(0);
             const TQueryResult r = ConexaoAtual()->Query(
                 "select prep.BDCODTPCC, prep.BDORDEM from QRHF_SP_TPREPFN_CC_REF(?, ?, null, null, null, null, 0, "
                 "'FALSE') prep join QRH_EMP_TCOLCON col on (col.BDCODEMP = prep.BDCODEMP) and (col.BDCODCOL = "
                 "prep.BDCODCOL) and ((col.BDCODCOL = ?) or (col.BDIDZUBRA = ?)) order by prep.BDCODEMP, "
                 "prep.BDCODCOL, prep.BDORDEM",
                 {Variant(RefDaData(competencia)), Variant("colcon.BDCODEMP = " + std::to_string(Estrito(emp))),
                  Variant(Estrito(col)), Variant(Estrito(zubra))});
             // the order of the month's line of that cost centre
             const int centro = Estrito(cc);
             for (const auto &l : r.rows)
                 if (!l[0].IsNull() && l[0].AsInteger() == centro)
                     return Variant(l[1].IsNull() ? 0 : l[1].AsInteger());
             return Variant(0);
         })},
    };
    return nomes;
}

#undef M

} // namespace vocabulario_zubra

} // namespace folha
