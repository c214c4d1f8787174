// Mirror items: a pay item the configuration attaches to a base item, added at step 2 whenever the
// base item is in the calculation and the mirror's condition holds, optionally with the base item's
// formulas rewritten to name the mirror.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uUtil_RH.h"

#include <set>
#include <vector>

namespace folha {

namespace {

//! The classification cut at a level (1..4: the first 1, 5, 7, 9 characters).
std::string Nivel(const std::string &prClasse, int prNivel) {
    static const size_t tamanhos[] = {1, 5, 7, 9};
    return prNivel >= 1 && prNivel <= 4 ? prClasse.substr(0, tamanhos[prNivel - 1]) : prClasse;
}

//! Origins of items typed on a launch sheet: a false condition never removes them.
bool DaPlanilha(TOrVerba o) {
    return o == TOrVerba::tovPlanLanc || o == TOrVerba::tovPlanLancRateio || o == TOrVerba::tovPlanTerc ||
           o == TOrVerba::tovPlanLancValor || o == TOrVerba::tovPlanLancRateioValor;
}

//! "(mirror's own formula) + rewritten" or the rewritten text alone.
std::string Junta(const std::string &prPropria, const std::string &prReescrita) {
    return Trim(prPropria).empty() ? prReescrita : "(" + prPropria + ") + " + prReescrita;
}

} // namespace

void TIntCalc::AdicionaVerbasEspelho(TVerbasCalc *&prVerbas) {
    if (!FColCon || !FColCon->FDAOCalcVEsp || !prVerbas)
        return;
    TVerbasCalc copia(nullptr, prVerbas->GetMgr());
    copia.Assign(*prVerbas); // mirrors added during the walk are not mirrored again
    for (const auto &v : copia)
        DeveAdicionarEspelho(v.get(), prVerbas, "", v->wOrVerba);
}

bool TIntCalc::EspelhoSituacaoNoMes(const TVerbaCalc &prBase) {
    // A situation item launched after the employee's situation began belongs to the month in which
    // the situation ends; before that month its mirror waits.
    const TDateTime lanc = prBase.GetDataLanc();
    if (lanc.IsNull() || !FDAOSit || FDAOSit->IsEmpty())
        return true;
    bool achou = false;
    TDateTime fim;
    ParaCadaLinhaDoColaborador(FDAOSit, GetCODEMP(), GetCODCOL(), [&](TDAOFactory &) {
        const TDateTime ini = FDAOSit->FN("BDDATAINISIT").AsDateTime();
        if (!ini.IsNull() && lanc > ini) { // the latest situation begun before the launch
            achou = true;
            fim = FDAOSit->FN("BDDATAFIMSIT").IsNull() ? TDateTime() : FDAOSit->FN("BDDATAFIMSIT").AsDateTime();
        }
    });
    return !achou || (!fim.IsNull() && fim.Referencia() == lanc.Referencia());
}

void TIntCalc::ErroEspelho(int prBase, int prEspelho, const std::string &prCondicao, const std::string &prMensagem) {
    TInconsistencias_JOV *lista = Inconsistencias();
    TCategoriaInconsistencia categoria{"Empresa: " + std::to_string(GetCODEMP()),
                                       "Colaborador: " + std::to_string(GetCODCOL())};
    if (prEspelho == 81817) {
        const std::string base = std::to_string(prBase);
        if (lista)
            lista->Add_Erro("Verba Titulo configurada no espelho de verbas, verba espelho não adicionada. Tipo de "
                            "Calculo: 1 - Folha Normal. Verba Base: " +
                                base + ". Verba Espelho: 81817 - AT. DOENÇA SEM INCIDÊNCIA ADIC. OUTROS",
                            std::move(categoria));
        else
            DlgErrOk("^Verba ^Titulo configurada no espelho de verbas, verba espelho não adicionada\r^Tipo de "
                     "Calculo: 1 - ^Folha ^Normal\r^Verba Base: " +
                     base + "\r^Verba Espelho: 81817 - AT. DOENÇA SEM INCIDÊNCIA ADIC. OUTROS");
        return;
    }
    const std::string espelho = std::to_string(prEspelho);
    if (lista)
        lista->Add_Erro("Erro na condição para inclusão de verba espelho. Verba espelho: " + espelho +
                            ". Condição: " + prCondicao + ". Erro: " + prMensagem,
                        std::move(categoria));
    else
        DlgErrOk("Erro na condição para inclusão de verba espelho.\r^Verba espelho: " + espelho +
                 ".\r^Condição: " + prCondicao + "\r\r^Erro: " + prMensagem);
}

bool TIntCalc::CondicaoEspelho(TVerbaCalc &prAtual, const std::string &prCondicao) {
    // The condition runs for a scratch item; the item and formula text of whoever called are given back.
    struct Escopo {
        TIntCalc &p;
        std::string fonte;
        TVerbaCalc *anterior;
        ~Escopo() {
            p.FVerbaAtu = anterior;
            p.Source = std::move(fonte);
        }
    } escopo{*this, Source, FVerbaAtu};
    FVerbaAtu = &prAtual;
    Run(&prAtual, prCondicao);
    return FVResult.AsBoolean();
}

bool TIntCalc::DeveAdicionarEspelho(TVerbaCalc *prVerba, TVerbasCalc *&prVerbasCalc, const std::string &prClassificacao,
                                    TOrVerba /*prOrVerba*/) {
    TCalcVEspMGR *conf = FColCon ? FColCon->FDAOCalcVEsp.get() : nullptr;
    if (!conf || !prVerba || !prVerbasCalc || conf->FieldCount() == 0)
        return false;
    const int base = prVerba->wVerba;
    const bool saiNoMes = ResMes() || FColCon->GetProjecaoAvisoNoMes();
    const bool transferido = FColCon->GetTransferencia() != 0;
    const bool verdeAmarelo = FColCon->ColunaLigada("BDCONTRATOVERDEAMARELO");
    const bool complementar = FTipoFolha == TTipoCalculoRH::tcalcFolhaComplementar;
    std::set<int> adicionadas; // mirrors this call added under a condition
    TVerbaCalc temporaria;     // the current item while a condition runs
    temporaria.wVerba = base;
    bool resultado = false;

    // The base item's rows are taken first: a condition may walk the configuration itself.
    struct TLinha {
        int Tipo, Espelho;
        std::string Classe, Condicao;
        bool DerivaFormulas;
    };
    std::vector<TLinha> linhas;
    for (conf->First(); !conf->Eof(); conf->Next())
        if (conf->GetCODVER() == base)
            linhas.push_back({conf->GetCODCTP(), conf->GetCODVERCVE(), Trim(conf->GetCLASSCIT()),
                              Trim(conf->GetFORMCIT()), conf->GetFORMULABASECVE_Bool()});
    static const std::set<std::string> classesVerdeAmarelo{"7.050", "7.070", "7.080", "7.090",
                                                           "7.010", "7.030", "7.032"};
    for (const TLinha &l : linhas) {
        const int tipo = l.Tipo, espelho = l.Espelho;
        const std::string &classe = l.Classe;
        if (tipo == 9 && (!saiNoMes || transferido))
            continue;
        // A row without a classification (configured before rows had one) serves every caller.
        if (!prClassificacao.empty() && !classe.empty() && !ComparaClassificacoes(classe, prClassificacao))
            continue;
        if (complementar && Nivel(classe, 3) != "0.100.4")
            continue;
        if (tipo == 9 && verdeAmarelo && !classesVerdeAmarelo.count(Nivel(classe, 2)))
            continue;
        const std::string &condicao = l.Condicao;
        const bool derivaFormulas = l.DerivaFormulas;
        try {
            if (!condicao.empty()) {
                bool vale = CondicaoEspelho(temporaria, condicao);
                if (vale && Nivel(classe, 1) == "8")
                    vale = EspelhoSituacaoNoMes(*prVerba);
                if (!vale) {
                    const TVerbaCalc *m = prVerbasCalc->GetVerba(espelho);
                    if (m && !DaPlanilha(m->wOrVerba) && !adicionadas.count(espelho))
                        prVerbasCalc->DeleteVerba(espelho);
                    continue;
                }
            }
            resultado = true;
            TVerbaCalc *m = prVerbasCalc->GetVerba(espelho);
            if (m && derivaFormulas && m->ExisteVerbaBase(base)) {
                // Derived again from the base item: its earlier derivation goes first.
                m->wFormRefAux.clear(), m->wFormRef.clear(), m->SetwFormVal("");
            } else if (!m) {
                std::string texto = "da verba " + std::to_string(base);
                if (prVerba->wOrVerba != TOrVerba::tovNenhum && prVerba->wOrVerba != TOrVerba::tovEspelho)
                    texto += " " + TPreencheCombosRH::GetDescOrigemVerbas(prVerba->wOrVerba);
                m = prVerbasCalc->AddVerba(espelho, Currency(), Currency(), Currency(), Currency(), Currency(),
                                           TOrVerba::tovEspelho, texto);
                m->wDescCompOrigemVerba = texto;
                if (!condicao.empty())
                    adicionadas.insert(espelho);
            }
            m->AddVerbaBase(base);
            m->wPropAno = prVerba->wPropAno;
            m->wIncideNot = prVerba->wIncideNot, m->wPercAdicNot = prVerba->wPercAdicNot;
            m->wIncideIns = prVerba->wIncideIns, m->wPercAdicIns = prVerba->wPercAdicIns;
            m->wIncidePer = prVerba->wIncidePer, m->wPercAdicPer = prVerba->wPercAdicPer;
            if (derivaFormulas && prVerbasCalc->GetVerba(base)) {
                if (!Trim(prVerba->wFormRefAux).empty())
                    m->wFormRefAux = Junta(m->wFormRefAux, GetAlteraFormula(base, espelho, prVerba->wFormRefAux));
                if (!Trim(prVerba->wFormRef).empty())
                    m->wFormRef = Junta(m->wFormRef, GetAlteraFormula(base, espelho, prVerba->wFormRef));
                if (!Trim(prVerba->wFormVal()).empty()) {
                    m->SetwFormVal(Junta(m->wFormVal(), GetAlteraFormula(base, espelho, prVerba->wFormVal())));
                    if (!condicao.empty())
                        m->SetRecalcularRateio(true);
                }
            }
        } catch (const std::exception &e) {
            ErroEspelho(base, espelho, condicao, e.what());
            resultado = false;
        }
    }
    return resultado;
}

std::string TIntCalc::GetAlteraFormula(int prVerbaBase, int prVerbaEspelho, const std::string &prFormula) {
    const std::string base = std::to_string(prVerbaBase), espelho = std::to_string(prVerbaEspelho);
    const std::pair<std::string, std::string> padroes[] = {{"(", ")"}, {"(", ","}, {",", ")"}, {",", ""}, {"", ","}};
    std::string resultado;
    for (const std::string &palavra : SplitString(prFormula, ' ')) {
        std::string nova = palavra;
        if (palavra.find(base) != std::string::npos)
            for (const auto &[antes, depois] : padroes) {
                const std::string de = antes + base + depois, para = antes + espelho + depois;
                std::string trocada = StringReplace(palavra, de, para);
                if (trocada != palavra) {
                    nova = trocada;
                    break;
                }
            }
        resultado += nova + " ";
    }
    return resultado;
}

} // namespace folha
