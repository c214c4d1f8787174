// The notice of an intermittent worker: the average of the intermittent remuneration of the last
// twelve months, this month's convocation first when the union counts the month.
#include "engine/uCalculo.h"
#include "engine/uFolhaIntDBMGR.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/Rounding.h"

namespace folha {

namespace {

const bool registrada = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvRescisao, "aviso prévio do intermitente",
    {
        {"avpreviointermitente", [](TIntCalc &p, TArgs &) { return Variant(p.CalculaAvPrevioIntermitente()); },
         TCacheNome::cnCalculado, VarType::Money},
    });

const bool descrita = TVocabulario::Instancia().DescreveNomes({
    {"avpreviointermitente", TTipoNome::tnMoeda, 0, 0, "",
     "média da remuneração do intermitente nos últimos 12 meses, para o aviso prévio"},
});

} // namespace

Currency TIntCalc::CalculaAvPrevioIntermitente() {
    Currency soma;
    int meses = 0;
    TQRHF_EMP_TFOLHAINTMGR *folhas = FColCon ? FColCon->FDAOFolhaInt.get() : nullptr;
    if (folhas) {
        const int empresa = GetCODEMP(), colaborador = GetCODCOL();
        folhas->Select_CalculoAvisoPrevioMes(empresa, colaborador, FReferencia);
        const bool mesAtual = !folhas->IsEmpty();
        // The termination of the contract is calculated in the normal payroll of its month, where no
        // convocation is under calculation: the month's convocations count as stored, every one of them.
        const bool rescisaoNaFolha = (FColCon->GetDemitidoNoMes() || FColCon->GetProjecaoAvisoNoMes()) &&
                                     FColCon->FindField("BDSTATUSACEITETI") < 0;
        const bool convocacao = !rescisaoNaFolha;
        if (mesAtual && convocacao) {
            // This month's convocation: its intermittent items as calculated now (evaluated first when not yet).
            for (TVerbasCalc *lista : {FVerbasCalc, FVerbasEspeciais}) {
                if (!lista)
                    continue;
                for (int i = 0; i < lista->Count(); ++i) {
                    TVerbaCalc *v = lista->GetItem(i);
                    if (VerbaEstaSendoCalculada(v->wVerba) || !v->GetREMINTERMVER())
                        continue;
                    if (!v->wValorCalculado)
                        ValorDaVerba(v->wVerba);
                    soma += v->GetSomaValor();
                }
            }
            meses = 1;
        }
        folhas->Select_CalculoAvisoPrevio(empresa, colaborador, FReferencia,
                                          convocacao ? ConvocacaoDoCalculo(*FColCon) : -1, mesAtual);
        for (folhas->First(); !folhas->Eof() && meses < 12; folhas->Next()) {
            if (folhas->GetCODEMP() != empresa || folhas->GetCODCOL() != colaborador)
                break;
            soma += folhas->FN("BDTOTMES").AsCurrency();
            ++meses;
        }
    }
    const Currency media = meses == 0 ? Currency() : Arredonda(soma / meses, 2);
    FListaForm.Add(FReferencia, "avpreviointermitente", Variant(media));
    return media;
}

} // namespace folha
