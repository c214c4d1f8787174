// Job stability at termination: the days of a stability guarantee that the dismissal cuts short,
// counted from the notification, for the union's rules of the termination preparation (after a leave,
// after a workplace-safety committee mandate, after vacation) and the union's stability before its base
// date. The leaves come from the register, or from a situation reader a caller lent the interpreter
// (BDGRUPOSIT, BDDATAINISIT, BDDATAFIMSIT, and when present BDDATAPARTOSIT and BDDIASSIT), or, for an
// employee transferred in who has none, from the origin contract's situations; the vacations from its vacation reader
// (BDINIPERGOZOFE, BDFIMPERGOZOFE, and when present BDQTDGOZOFE); the mandates from QRH_EMP_TMANDCIPA
// and the union's base date from VW_QRH_BASE_TSINDTREF.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uPrepEstabMGR.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace folha {

namespace {

constexpr int TipoSituacao = 0, TipoCipa = 1, TipoFerias = 2;
constexpr int GrupoMaternidade = 0, GrupoMatEmpresa = 4, GrupoOutras = 11;

int Dia(const TField &prCampo) {
    const TDateTime d = prCampo.AsDateTime();
    return d.IsNull() ? 0 : d.DateNumber();
}

//! One leave or one vacation of the employee (day numbers; 0 when not given).
struct TPeriodoEstab {
    int Grupo = 0, Ini = 0, Fim = 0, Parto = 0, Dias = 0;
};

std::vector<TPeriodoEstab> Periodos(TDAOFactory *prDao, int prEmp, int prCol, bool prFerias) {
    std::vector<TPeriodoEstab> lista;
    if (!prDao || prDao->IsEmpty())
        return lista;
    const char *ini = prFerias ? "BDINIPERGOZOFE" : "BDDATAINISIT";
    const char *fim = prFerias ? "BDFIMPERGOZOFE" : "BDDATAFIMSIT";
    const bool temGrupo = prDao->FindField("BDGRUPOSIT") >= 0, temParto = prDao->FindField("BDDATAPARTOSIT") >= 0;
    const char *campoDias = prFerias ? "BDQTDGOZOFE" : "BDDIASSIT";
    const bool temDias = prDao->FindField(campoDias) >= 0;
    ParaCadaLinhaDoColaborador(prDao, prEmp, prCol, [&](TDAOFactory &) {
        TPeriodoEstab p;
        p.Grupo = temGrupo ? prDao->FN("BDGRUPOSIT").AsInteger() : -1;
        p.Ini = Dia(prDao->FN(ini));
        p.Fim = Dia(prDao->FN(fim));
        p.Parto = temParto ? Dia(prDao->FN("BDDATAPARTOSIT")) : 0;
        if (temDias)
            p.Dias = prDao->FN(campoDias).AsInteger();
        else if (prFerias && p.Ini && p.Fim)
            p.Dias = p.Fim - p.Ini + 1;
        lista.push_back(p);
    });
    return lista;
}

//! The contract an employee was transferred from (0, 0 when none).
std::pair<int, int> OrigemTransferencia(int prEmp, int prCol) {
    TSQLMGR::Emprestimo q;
    q->CommandText("select BDCODEMPORIG, BDCODCOLORIG from QRH_EMP_TTRANSCOL where BDCODEMPDEST = " +
                   std::to_string(prEmp) + " and BDCODCOLDEST = " + std::to_string(prCol));
    if (q->IsEmpty())
        return {0, 0};
    return {q->FN("BDCODEMPORIG").AsInteger(), q->FN("BDCODCOLORIG").AsInteger()};
}

//! The situations of a contract with their groups, read from the register.
std::vector<TPeriodoEstab> Select_VerificaEstabilidades(int prEmp, int prCol) {
    TSQLMGR::Emprestimo q;
    q->CommandText("select S.BDCODEMP, S.BDCODCOL, S.BDDATAINISIT, S.BDDATAFIMSIT, S.BDDIASSIT, "
                   "coalesce(B.BDGRUPOSIT, 11) BDGRUPOSIT from QRH_EMP_TSITCOL S left join QRH_BASE_TPREPSIT B on "
                   "B.BDCODSIT = S.BDCODSIT where S.BDCODEMP = " +
                   std::to_string(prEmp) + " and S.BDCODCOL = " + std::to_string(prCol) +
                   " order by S.BDDATAINISIT, S.BDCODSIT");
    return Periodos(&*q, prEmp, prCol, false);
}

//! The latest end of a committee mandate's stability on or after the notification (0 when none).
int FimEstabilidadeCipa(int prEmp, int prCol, int prDias, int prNotif) {
    TSQLMGR::Emprestimo q;
    q->CommandText("select * from QRH_EMP_TMANDCIPA where BDCODEMP = " + std::to_string(prEmp) + " and " +
                   "BDCODCOL = " + std::to_string(prCol));
    int fim = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        // A mandate still running has no end to count from: it cannot be measured in days.
        const int fimMandato = Dia(q->FN("BDFIMCIPA"));
        if (fimMandato == 0 || fimMandato + prDias < prNotif)
            continue;
        fim = fimMandato + prDias;
    }
    return fim;
}

//! The last day of the union's stability before its base date when the projected notice falls in it.
int FimEstabilidadeDataBase(int prSindicato, int prProjecao) {
    if (prProjecao == 0)
        return 0;
    TSQLMGR::Emprestimo q;
    q->CommandText("select * from VW_QRH_BASE_TSINDTREF where BDCODSINTRAB = " + std::to_string(prSindicato));
    if (q->IsEmpty())
        return 0;
    const int ddmm = q->FN("BDDATBASEST").AsInteger(), dias = q->FN("BDESTABST").AsInteger();
    if (ddmm <= 0 || dias <= 0)
        return 0;
    const int dia = ddmm / 100, mes = ddmm % 100;
    if (mes < 1 || mes > 12 || dia < 1)
        return 0;
    const TDateTime projecao = TDateTime(static_cast<double>(prProjecao));
    const int ano = mes < projecao.Month() ? projecao.Year() + 1 : projecao.Year();
    const int vespera = TDateTime::EncodeDate(ano, mes, std::min(dia, DaysInMonth(ano, mes))).DateNumber() - 1;
    const int inicio = vespera - (dias - 1);
    return prProjecao >= inicio && prProjecao <= vespera ? vespera : 0;
}

} // namespace

int TIntCalc::GetDiasEstabilidade() {
    if (!FContrato || FContrato->Eof() || !GetEstabilidadePResc())
        return 0;
    const TDateTime notificacao = FContrato->GetDataNotificacao();
    if (notificacao.IsNull())
        return 0;
    const int notif = notificacao.DateNumber();
    const int emp = GetCODEMP(), col = GetCODCOL();
    // A guarantee runs long after the leave that gave it: the run's reader holds only the leaves that
    // touch the month, so the register answers; a reader lent by a caller for this employee is its own.
    const bool leitorDoMes = !FDAOSit || (FColCon && FDAOSit == FColCon->FDAOSitCol.get());
    std::vector<TPeriodoEstab> situacoes =
        leitorDoMes ? Select_VerificaEstabilidades(emp, col) : Periodos(FDAOSit, emp, col, false);
    // An employee transferred in without leaves of his own carries the leaves of the origin contract.
    if (situacoes.empty()) {
        const auto [empOrig, colOrig] = OrigemTransferencia(emp, col);
        if (empOrig > 0)
            situacoes = Select_VerificaEstabilidades(empOrig, colOrig);
    }
    const std::vector<TPeriodoEstab> ferias = Periodos(FDAOFer, emp, col, true);

    // An other leave first in line gives its own days after its end until a rule says otherwise.
    std::optional<int> provisorio;
    if (!situacoes.empty() && situacoes.front().Grupo == GrupoOutras && situacoes.front().Fim)
        provisorio = situacoes.front().Fim - notif + 1 + situacoes.front().Dias;

    int fimSituacao = 0, fimFerias = 0, fimCipa = 0, fimDataBase = 0;
    std::unique_ptr<TPrepEstabMGR> regras(TPrepEstabMGR::CreateMgr(nullptr));
    regras->SelectSindicato(FContrato->GetCodSindicato());
    for (regras->First(); !regras->Eof(); regras->Next()) {
        const int dias = regras->GetDIASETB(), grupo = regras->GetGRUPOSITETB();
        switch (regras->GetTIPOETB()) {
        case TipoSituacao:
            if (dias == 0)
                break;
            for (const TPeriodoEstab &s : situacoes) {
                if (grupo >= 0 && s.Grupo != grupo)
                    continue;
                // After a maternity leave the guarantee runs from the birth (else from the leave's start).
                const bool maternidade = s.Grupo == GrupoMaternidade || s.Grupo == GrupoMatEmpresa;
                const int inicio = maternidade ? (s.Parto ? s.Parto : s.Ini) : (s.Fim ? s.Fim + 1 : 0);
                if (inicio == 0)
                    continue;
                const int fim = inicio + dias - 1;
                if (fim >= notif)
                    fimSituacao = fim;
            }
            break;
        case TipoFerias:
            for (const TPeriodoEstab &f : ferias) {
                if (!f.Fim)
                    continue;
                const int fim = f.Fim + (regras->GetDIASFERETB_Bool() ? f.Dias : dias);
                if (fim >= notif)
                    fimFerias = fim;
            }
            break;
        case TipoCipa:
            if (const int f = FimEstabilidadeCipa(emp, col, dias, notif))
                fimCipa = f;
            break;
        default:
            break;
        }
    }
    // Before the union's base date, unless the employee asked to leave.
    if (GetIniciativaPResc() != 0) {
        const TDateTime projecao = FContrato->FN("BDPROJECAOAVISO").AsDateTime();
        fimDataBase =
            FimEstabilidadeDataBase(FContrato->GetCodSindicato(), projecao.IsNull() ? 0 : projecao.DateNumber());
    }
    const int fim = std::max({fimSituacao, fimFerias, fimCipa, fimDataBase});
    if (fim > 0)
        return fim - notif + 1;
    return std::max(0, provisorio.value_or(0));
}

namespace {

const bool registrada = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvRescisao, "rescisão: estabilidade",
    {{"diasestabilidade", [](TIntCalc &p, TArgs &) { return Variant(p.GetDiasEstabilidade()); },
      TCacheNome::cnCalculadoRef0, VarType::Integer}});

} // namespace

} // namespace folha
