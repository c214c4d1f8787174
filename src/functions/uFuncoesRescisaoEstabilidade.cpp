// Job stability at termination: the days of a stability guarantee that the dismissal cuts short,
// counted from the notification, for the union's rules of the termination preparation (after a leave,
// after vacation). The leaves come from the interpreter's situation reader (BDGRUPOSIT, BDDATAINISIT,
// BDDATAFIMSIT, and when present BDDATAPARTOSIT and BDDIASSIT), the vacations from its vacation reader
// (BDINIPERGOZOFE, BDFIMPERGOZOFE, and when present BDQTDGOZOFE).
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/ombrel/uPrepEstabMGR.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace folha {

namespace {

constexpr int TipoSituacao = 0, TipoFerias = 2;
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
    const int recno = prDao->GetRecNo();
    for (prDao->First(); !prDao->Eof(); prDao->Next()) {
        if (prDao->FN("BDCODEMP").AsInteger() != prEmp || prDao->FN("BDCODCOL").AsInteger() != prCol)
            continue;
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
    }
    if (recno > 0)
        prDao->SetRecNo(recno);
    return lista;
}

} // namespace

int TIntCalc::GetDiasEstabilidade() {
    if (!FContrato || FContrato->Eof() || !PreparacaoRescisao().Estabilidade)
        return 0;
    const TDateTime notificacao = FContrato->GetDataNotificacao();
    if (notificacao.IsNull())
        return 0;
    const int notif = notificacao.DateNumber();
    const int emp = GetCODEMP(), col = GetCODCOL();
    const std::vector<TPeriodoEstab> situacoes = Periodos(FDAOSit, emp, col, false);
    const std::vector<TPeriodoEstab> ferias = Periodos(FDAOFer, emp, col, true);

    // An other leave first in line gives its own days after its end until a rule says otherwise.
    std::optional<int> provisorio;
    if (!situacoes.empty() && situacoes.front().Grupo == GrupoOutras && situacoes.front().Fim)
        provisorio = situacoes.front().Fim - notif + 1 + situacoes.front().Dias;

    int fimSituacao = 0, fimFerias = 0;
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
        default:
            break; // committee mandates are not kept by this system
        }
    }
    const int fim = std::max(fimSituacao, fimFerias);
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
