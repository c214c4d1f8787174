/*
 * Decides, from the FGTS Digital start date, the payment date, the kind of export and the
 * collection code, whether an export may go ahead, and records the outcome in flags and a list of
 * blocked worker rows. The host sets the dates, the tax edit and TipoExportacao first, then calls
 * Avalia, and afterwards reads DeveExportar, MensagemRetorno and the blocked rows. Avalia only
 * ever turns DeveExportar off, so Clear has to run between two exports on the same object or the
 * earlier refusal would carry over. GetCompetenciaExport depends on the flags Avalia leaves
 * behind.
 */
#include "returns/uObjBloqueioExpSefip.h"

#include "platform/Referencia.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uProcessoTolvo.h"
#include "returns/uEditImpostoSefip.h"

#include <cstdio>

namespace folha {

namespace {
//! The YYYYMM of a date.
int AnoMesDe(TDateTime prData) { return prData.Year() * 100 + prData.Month(); }
} // namespace

TObjBloqueioExpSefip::TObjBloqueioExpSefip(TComponent *prOwner)
    : TComponent(prOwner), DataFGTSDigital(new TEdit_Date_Padrao_JOV(this)),
      DataPagamento(new TEdit_Date_Padrao_JOV(this)), RefInicialComp(new TEdit_Date_Padrao_JOV(this)),
      RefFinalComp(new TEdit_Date_Padrao_JOV(this)) {}

// The map holds plain pointers, so the rows are deleted here while the map still exists, before
// the base destructor runs.
TObjBloqueioExpSefip::~TObjBloqueioExpSefip() { Clear(); }

void TObjBloqueioExpSefip::LiberaBloqueadas() {
    // The objects go first and the entries after them, because clearing the map alone would not
    // delete what it points to.
    for (auto &[chave, bloqueada] : ListaEmpresasBloq)
        delete bloqueada;
    ListaEmpresasBloq.clear();
}

// Resets only the results of an evaluation. The dates, the tax edit and TipoExportacao are inputs
// and keep their values.
void TObjBloqueioExpSefip::Clear() {
    GeraArquivoComp = false;
    TrocouRefArquivo = false;
    DeveExportar = true;
    MensagemRetorno.clear();
    LiberaBloqueadas();
}

std::string TObjBloqueioExpSefip::GetDataFormatada(int prData) {
    char texto[16];
    // The remainder of 100 is the month and the quotient the year: 202403 gives 3 and 2024,
    // written "03/2024".
    std::snprintf(texto, sizeof texto, "%02d/%04d", prData % 100, prData / 100);
    return texto;
}

TEdit_Date_Padrao_JOV *TObjBloqueioExpSefip::GetCompetenciaExport(int prCodRec, TEdit_Date_Padrao_JOV *prReferencia) {
    // TrocouRefArquivo is raised for exports of other collection codes too, so the code has to be
    // tested here as well.
    if (prCodRec != 650 || !DeveExportar || !TrocouRefArquivo)
        return prReferencia;
    // Each call that gets this far creates another edit with the gate as its owner, while the
    // other way out hands back the caller's own pointer. The caller therefore must not delete the
    // result.
    auto *competencia = new TEdit_Date_Padrao_JOV(this);
    competencia->SetDate(TDateTime::EncodeDate(2024, 2, 1));
    return competencia;
}

TObjEmpresaBloqueada *TObjBloqueioExpSefip::Bloqueada(const std::string &prChave) const {
    // Uses find because the subscript operator would insert a null entry for an unknown key, which
    // LiberaBloqueadas and other readers of the map would then meet.
    const auto it = ListaEmpresasBloq.find(prChave);
    return it == ListaEmpresasBloq.end() ? nullptr : it->second;
}

void TObjBloqueioExpSefip::AdicionaEmpresaListaBloqueio(TDAOFactory &prClientDataSet, int prMensagemRetorno) {
    auto *b = new TObjEmpresaBloqueada(this);
    b->FEmpresa = prClientDataSet.FN("BDCODEMP").AsInteger();
    b->FColaborador = prClientDataSet.FN("BDCODCOL").AsInteger();
    if (!prClientDataSet.FN("BDREFAPURACAOADC").IsNull())
        b->FRefApuracaoADC = prClientDataSet.FN("BDREFAPURACAOADC").AsDateTime();
    // A row without a payroll reference is stored with 0, so its key ends in ".0".
    b->FRefFolha = prClientDataSet.FN("BDREFFOLHA").IsNull() ? 0 : prClientDataSet.FN("BDREFFOLHA").AsInteger();
    // Any other value leaves FMensagemRetorno empty; the row is still blocked.
    if (prMensagemRetorno == 0) {
        const std::string inicio = GetDataFormatada(AnoMesDe(DataFGTSDigital->Date()));
        b->FMensagemRetorno = "Não foi exportado nenhum dado! \rNão pode haver no período de folha complementar "
                              "referência igual posterior a entrada do FGTS Digital! \rAs folhas complementares de "
                              "período anterior a " +
                              inicio +
                              ", devem ser recolhidas em Gfip. \rAs complementares de período igual ou "
                              "posterior a " +
                              inicio + ", devem ser recolhidas pelo FGTS Digital.";
    }
    // Company 12, employee 345 and reference 202403 give "12.345.202403". Bloqueada finds the row
    // only by a key built in exactly this form.
    const std::string chave =
        std::to_string(b->FEmpresa) + "." + std::to_string(b->FColaborador) + "." + std::to_string(b->FRefFolha);
    // A row blocked twice (by both dates) keeps the first object; the second is the gate's to free.
    if (!ListaEmpresasBloq.emplace(chave, b).second)
        delete b;
}

void TObjBloqueioExpSefip::ValidaExistenciaDeExportacao650(TDAOFactory &prClientDataSet) {
    // Works from the payment date, not from the payroll reference: a payment in March 2024 looks
    // for the guide of 202402.
    const int mesAnterior = IncReferencia(AnoMesDe(DataPagamento->Date()), -1);
    TSQLMGR::Emprestimo dao;
    // The company comes from the row the data set stands on, so the caller must have it
    // positioned. Without a tax edit the search uses tax code 0.
    dao->CommandText(
        "select * from TDARFPADRAO where (BDCODEMP = " + std::to_string(prClientDataSet.FN("BDCODEMP").AsInteger()) +
        ") and (BDCODIMP = " + std::to_string(EditImposto ? EditImposto->BDCODIMP : 0) +
        ") and (BDREFERENCIA = " + std::to_string(mesAnterior) + ")");
    if (!dao->IsEmpty())
        GeraArquivoComp = DlgConfSimNao("Confirmação! \rFoi encontrado um registro na competência " +
                                        GetDataFormatada(mesAnterior) + ", deseja gerar uma 650 complementar? ") == 6;
}

void TObjBloqueioExpSefip::Avalia(TDAOFactory &prClientSefip) {
    // The integrated product's service context 41 lets no file through.
    if (TProcessoTolvo::IsServiceTolvo() && TProcessoTolvo::CodigoProcesso() == 41) {
        // No message is set on this way out, so a host that finds DeveExportar false must cope
        // with an empty MensagemRetorno.
        DeveExportar = false;
        return;
    }
    // FGTS Digital not yet started on the payment date: SEFIP stays fully available.
    if (DataFGTSDigital->IsEmpty() || DataFGTSDigital->Date() > DataPagamento->Date())
        return;
    // From here on the FGTS Digital start is on or before the payment date. Without a tax edit the
    // code is 0 and neither case below applies.
    const int oficial = EditImposto ? EditImposto->BDCODRECOF : 0;
    // These codes are refused as a whole and with a message for the host, whereas code 650 below
    // is judged row by row and puts its message on the blocked rows.
    if ((TipoExportacao == 0 || TipoExportacao == 1) && (oficial == 115 || oficial == 150 || oficial == 155)) {
        DeveExportar = false;
        MensagemRetorno =
            "Informação! \rNão foi exportado nenhum dado. A partir da obrigatoriedade do FGTS Digital, a exportação "
            "da SEFIP será realizada somente para fins de baixa de pagamento. A Guia para recolhimento deverá ser "
            "emitida através do Portal FGTS Digital!";
    }
    if (TipoExportacao == 1 && oficial == 650) {
        // A later start has already returned above, so this holds only when both dates are the
        // same day. The question is asked before the loop moves the data set.
        if (!(DataFGTSDigital->Date() < DataPagamento->Date()))
            ValidaExistenciaDeExportacao650(prClientSefip);
        // The loop leaves the data set at its end, so the position is remembered for the caller
        // and put back afterwards.
        const int posicao = prClientSefip.GetRecNo();
        const int inicioAnoMes = AnoMesDe(DataFGTSDigital->Date());
        // The computation reference is compared as a full date, the payroll reference as a month.
        // With a start on 01/03/2024, payroll 202403 is blocked and 202402 passes. One blocked row
        // is enough to stop the whole export, but the loop goes on so that the list names them
        // all.
        for (prClientSefip.First(); !prClientSefip.Eof(); prClientSefip.Next()) {
            const TField apuracao = prClientSefip.FN("BDREFAPURACAOADC");
            if (!apuracao.IsNull() && !(apuracao.AsDateTime() < DataFGTSDigital->Date())) {
                AdicionaEmpresaListaBloqueio(prClientSefip, 0);
                DeveExportar = false;
            }
            const TField folha = prClientSefip.FN("BDREFFOLHA");
            if (!folha.IsNull() && folha.AsInteger() >= inicioAnoMes) {
                AdicionaEmpresaListaBloqueio(prClientSefip, 0);
                DeveExportar = false;
            }
        }
        if (posicao > 0)
            prClientSefip.SetRecNo(posicao);
    }
    // Reached only when FGTS Digital is in force, so the competence moves just for exports that
    // passed every test above.
    if (DeveExportar)
        TrocouRefArquivo = true;
}

} // namespace folha
