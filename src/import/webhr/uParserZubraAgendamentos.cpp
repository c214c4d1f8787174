// The import vocabulary of the web HR's schedules: the acquisition period a scheduled vacation uses and
// its balance (the employee's periods as of the vacation's first day, the first one with days still due),
// and the night-work indicator of a change of schedule.
#include "engine/uPeriodoAquisitivo.h"
#include "import/webhr/uParserZubraNomes.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovconn/uConexao.h"

#include <optional>

namespace folha::vocabulario_zubra {

namespace {

int Int(const std::string &s) {
    int64_t v = 0;
    return TextToInt64(Trim(s), v) ? static_cast<int>(v) : 0;
}

int AAAAMMDD(TDateTime d) { return std::stoi(FormatDateTime("yyyymmdd", d)); }

//! The acquisition period of a vacation: none when the employee is not found, the first day is empty or
//! earlier than the admission.
std::optional<TPeriodoAquisitivoData> PeriodoDaFerias(TArgs &a) {
    const int emp = Int(T(a, 0)), col = Int(T(a, 1));
    const std::string ini = Trim(TParserZUBRA::ConverteDataTiraTraco(T(a, 2), true));
    const std::optional<TDateTime> inicio = ini.size() >= 8 ? ParseDate(ini) : std::nullopt;
    if (emp <= 0 || col <= 0 || !inicio)
        return std::nullopt;
    const TQueryResult r = ConexaoAtual()->Query(
        "select BDDATAADMCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?", {Variant(emp), Variant(col)});
    if (r.rows.empty() || r.rows[0][0].IsNull())
        return std::nullopt;
    const TDateTime admissao = r.rows[0][0].AsDateTime();
    if (admissao.DateNumber() > inicio->DateNumber())
        return std::nullopt;
    std::unique_ptr<TDAOFactory> situacoes, faltas;
    LeSituacoesEFaltas(emp, col, AAAAMMDD(admissao), AAAAMMDD(*inicio), situacoes, faltas);
    const std::vector<TPeriodoAquisitivoData> periodos =
        PeriodosAquisitivosAte(emp, col, admissao, *inicio, situacoes.get(), faltas.get());
    // the oldest period that still has days due, else the one running
    for (const TPeriodoAquisitivoData &p : periodos)
        if (!p.Perdido && p.Liquido > Currency())
            return p;
    if (periodos.empty())
        return std::nullopt;
    return periodos.back();
}

std::string DataPeriodo(int dia) { return FormatDateTime("dd/mm/yyyy", TDateTime(static_cast<double>(dia))); }

} // namespace

#define M(...)                                                                                                         \
    [](TParserZUBRA &p, TArgs &a) -> Variant {                                                                         \
        (void)p;                                                                                                       \
        (void)a;                                                                                                       \
        __VA_ARGS__                                                                                                    \
    }

const std::vector<TNomeZubra> &NomesDeAgendamento() {
    static const std::vector<TNomeZubra> nomes{
        {"GetIniPerAquis", TChave::Nenhuma, VarType::Null, M({
             const auto per = PeriodoDaFerias(a);
             return Variant(per ? DataPeriodo(per->Ini) : std::string());
         })},
        {"GetFimPerAquis", TChave::Nenhuma, VarType::Null, M({
             const auto per = PeriodoDaFerias(a);
             return Variant(per ? DataPeriodo(per->Fim) : std::string());
         })},
        {"GetSaldoPerAquis", TChave::Nenhuma, VarType::Null, M({
             const auto per = PeriodoDaFerias(a);
             return Variant(per ? per->Liquido : Currency());
         })},
        {"GetDiasFeriasGozo", TChave::Nenhuma, VarType::Null, M({
             const auto per = PeriodoDaFerias(a);
             return Variant(per ? Currency::FromUnits(30) - per->Liquido : Currency());
         })},
        {"GetIndicativoNoturno", TChave::Nenhuma, VarType::Null, M({
             const std::string v = Trim(T(a, 0));
             return Variant(v == "1" ? 1 : v == "2" ? 0 : 2);
         })},
    };
    return nomes;
}

#undef M

} // namespace folha::vocabulario_zubra
