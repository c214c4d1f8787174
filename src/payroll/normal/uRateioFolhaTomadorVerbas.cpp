// The pay items of an employee's month shared among the takers the employee worked for: each share
// takes the item in the proportion of its days to the month's days (the last share with days takes
// what the others left), and the remainder correction then moves single cents, share by share in
// list order, until the pieces add up to the employee's reference and value exactly. Each share's
// pieces are then shown as allocation rows of the employee's item details.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/normal/uLinhaDetalhe.h"
#include "payroll/normal/uRateioFolhaTomador.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace folha {

namespace {
const Currency kCentavo = Currency::FromUnits(1) / 100;

Currency Centavos(Currency c) { return RoundTo(c, 2, RoundingMode::HalfAwayFromZero); }

//! The entry day number of a date text dd/mm/yyyy: yyyymmdd (0 for an empty text).
int64_t fDataInt(const std::string &prData) {
    if (prData.size() < 10)
        return 0;
    return std::stoll(prData.substr(6, 4) + prData.substr(3, 2) + prData.substr(0, 2));
}
} // namespace

void TRateioFolhaTomador::ArredondaPedaco(TVerbaCalc &prPedaco) {
    prPedaco.wRefAux = Centavos(prPedaco.wRefAux);
    prPedaco.wRef = Centavos(prPedaco.wRef);
    prPedaco.wValor = Centavos(prPedaco.wValor);
}

bool TRateioFolhaTomador::RefHoras() const {
    TEmpCalc *emp = FCalculoAgrupado ? FCalculoAgrupado->GetDAOEmp() : nullptr;
    return emp && !emp->IsEmpty() && emp->FindField("BDREFHOREMP") >= 0 && emp->GetRefHorEmp();
}

void TRateioFolhaTomador::Select_Calculo(const std::string &prCondEmp, const std::string &prCondCol, int prRef) {
    if (!FDAOPrepRef)
        CreateTabelas();
    Select_Calculo_PrepFN(prCondEmp, prCondCol, prRef);
    FDAOProp->Select_Calculo_Prop(prCondEmp, prCondCol, prRef, 0);
    FDAORatVerbas->Select_Calculo(prCondEmp, prCondCol, prRef);
}

void TRateioFolhaTomador::pCarregaProporc() {
    // The shares' item lists are the rows' own: the shares go first.
    FListaCalc.Clear();
    FParcelas.clear();
    FTempoTotalFN = Currency();
    if (!FCalculoAgrupado || !FDAOProp)
        return;
    const int e = FCalculoAgrupado->GetCODEMP(), c = FCalculoAgrupado->GetCODCOL(), contrato = ContratoDoCalculo();
    TPrepFNMGR &p = *FDAOProp;
    // The rows of the run are ordered by employee: the employee's own are found by key and read while
    // they last, so that each employee costs his rows, not the run's. A convocation has rows of its own,
    // with the days of its service at each taker.
    if (!p.SearchKey("BDCODEMP;BDCODCOL;BDCODCONTTI", {Variant(e), Variant(c), Variant(contrato)}))
        return;
    // In the month of his termination the employee works up to the termination date: a taker's days
    // end there, and a taker he would have joined after it gets no share.
    const TDateTime rescisao = fRescisaoNoMes();
    const TDateTime inicioMes = PrimeiroDiaMes(FCalculoAgrupado->FReferencia);
    for (; !p.Eof() && p.GetCODEMP() == e && p.GetCODCOL() == c && p.GetCODCONTTI() == contrato; p.Next()) {
        int64_t dias = p.GetTEMPO();
        if (!rescisao.IsNull() && contrato == 0) {
            const TDateTime inicio = std::max(p.FN("BDDATAENTRADA").AsDateTime(), inicioMes);
            dias = std::min<int64_t>(dias, static_cast<int64_t>(rescisao - inicio) + 1);
            if (dias <= 0)
                continue;
        }
        TParcelaTomador parcela;
        parcela.Ordem = p.GetORDEM();
        parcela.Tempo = Currency::FromUnits(dias);
        parcela.CodPlanoCCOnline = p.FN("bdCODCENTRO").AsInteger();
        parcela.CodTPCC = p.GetCODTPCC();
        parcela.ClassificacaoCC = p.FN("bdctalon").AsString();
        parcela.NomeCentro = p.FN("BDNOMCTA").AsString();
        parcela.DataEntrada = p.FN("BDDATAENTRADA").AsDateTime();
        parcela.LancHoras = p.GetLANCHORAS();
        parcela.LancDSR = p.GetLANCDSR();
        parcela.Verbas = std::make_unique<TVerbasCalc>(nullptr, FCalculoAgrupado->GetDAOVerbaEmp());
        // The share: a calculation of the employee's kind whose items are the row's pieces.
        TCalculo *calculo = fCalculoAtu();
        FListaCalc.Add(calculo);
        calculo->FVerbas = parcela.Verbas.get();
        if (auto *normal = dynamic_cast<TCalculo_FolhaNormal *>(calculo)) {
            normal->FOrdem = parcela.Ordem;
            normal->FClassificacaoCC = parcela.ClassificacaoCC;
            normal->FCodPlanoCCOnline = parcela.CodPlanoCCOnline;
        }
        parcela.Calculo = calculo;
        FParcelas.push_back(std::move(parcela));
    }
    pCarregaTemposFeriasSituacao();
}

bool TRateioFolhaTomador::ModoHoras() const {
    return std::any_of(FParcelas.begin(), FParcelas.end(),
                       [](const TParcelaTomador &p) { return p.LancHoras + p.LancDSR > Currency(); });
}

Currency TRateioFolhaTomador::TempoHoras(const TParcelaTomador &prParcela) {
    return prParcela.LancHoras + prParcela.LancDSR > Currency() ? prParcela.LancHoras : prParcela.Tempo;
}

void TRateioFolhaTomador::ColocaNaParcela(TParcelaTomador &prParcela, std::unique_ptr<TVerbaCalc> prPedaco,
                                          bool prRefHoras, Currency prHorasDSRTot, Currency prHorasDSRParcela) {
    AddVerbaRateioDSR(*prPedaco, prParcela.Ordem, prHorasDSRTot, prHorasDSRParcela);
    if (TVerbaCalc *existente = prParcela.Verbas->GetVerba(prPedaco->wVerba))
        existente->Sum(*prPedaco, prRefHoras);
    else
        prParcela.Verbas->Add(prPedaco.release());
}

void TRateioFolhaTomador::pCalculaRateioVerbas() {
    if (!FCalculoAgrupado || !FCalculoAgrupado->FVerbas || FParcelas.empty())
        return;
    const TVerbasCalc &verbas = *FCalculoAgrupado->FVerbas;
    FArrayRateioDSR.clear();
    FarrayVerbasDSRRateioPlanilha.clear();
    // Items of the vacation's and the leaves' closing classes are evaluated last, on everything else.
    const auto doFim = [](const TVerbaCalc &v) { return v.ClaVerNivelEm(2, {"0.190", "8.090"}); };
    std::set<int> jaPartilhadas; // automatic items a vacation or leave already gave to the shares
    for (const auto &v : verbas) {
        if (doFim(*v))
            continue;
        TVerbaCalc wVerbaUltimoPeriodo;
        TVerbaCalc &copia = wVerbaUltimoPeriodo; // what is left of the item as the kinds cut their pieces
        copia.Assign(*v);
        // An item typed per taker goes to the takers as typed; what is left of it goes on below.
        if (fDeveCalcProporcPlanilha(copia)) {
            pCalculaRateioVerbasPlanilhaPorPeriodo(copia);
            AddVerbaDSRRateioPlanilha(copia.wVerba);
            if (copia.wRef.IsZero() && copia.wRefAux.IsZero() && copia.wValor.IsZero())
                continue;
        } else if (IsVerbaDSR(copia)) {
            continue; // after every item that generates it is placed
        }
        // A vacation or leave item goes by the days spent on vacation or leave; when no share has such
        // a day, by the days of the month like any other item.
        const bool automatica = fDeveCalcProporcAutomatica(copia);
        if ((fDeveCalcProporcFerias(copia) && pCalculaRateioVerbasFerias(copia) && FRatiouVerba(copia.wVerba)) ||
            (fDeveCalcProprocSituacao(copia) && pCalculaRateioVerbasSituacao(copia))) {
            if (automatica)
                jaPartilhadas.insert(copia.wVerba);
            continue;
        }
        if (!automatica) // the automatic items wait for the items they are calculated on
            pCalculaRateioVerbasCalculo(copia);
    }
    // The rest days, as the items that generate them were shared.
    for (const auto &v : verbas) {
        if (!IsVerbaDSR(*v) || IsVerbaDSRRateioPlanilha(v->wVerba))
            continue;
        TVerbaCalc copia;
        copia.Assign(*v);
        pCalculaRateioVerbasDSR(copia);
    }
    for (const auto &v : verbas)
        if (!doFim(*v) && !fDeveCalcProporcAutomatica(*v))
            pVerificaDiferecaVerbas(*v);
    // The automatic items, each share's on its own pieces.
    for (const auto &v : verbas) {
        if (doFim(*v) || !fDeveCalcProporcAutomatica(*v) || jaPartilhadas.count(v->wVerba))
            continue;
        TVerbaCalc copia;
        copia.Assign(*v);
        pCalculaRateioVerbasAutonaticas(copia);
    }
    // A complementary payroll's taxes by the shares' incident items; their cents left over are then
    // corrected with every other item's.
    RateioComplementarSemFN();
    for (const auto &v : verbas)
        if (!doFim(*v))
            pVerificaDiferecaVerbas(*v);
    for (auto it = verbas.end(); it != verbas.begin();) {
        const auto &v = *--it;
        if (!doFim(*v))
            continue;
        TVerbaCalc copia;
        copia.Assign(*v);
        pCalculaRateioVerbasAutonaticas(copia);
    }
    for (const auto &v : verbas)
        pVerificaDiferecaVerbas(*v);
}

void TRateioFolhaTomador::AddFormulaParser(TParcelaTomador &prParcela, const TVerbaCalc &prPedaco,
                                           Currency prTempoTotal) {
    if (prPedaco.ClaVerNivel(3) != "9.050.0" || !FCalculoAgrupado)
        return;
    const Currency tempo = ModoHoras()                  ? TempoHoras(prParcela)
                           : FTempoTotalFN > Currency() ? TempoTrabalhado(prParcela)
                                                        : prParcela.Tempo - TempoTrabalhado(prParcela);
    if (!prParcela.ListaForm.count("basesf")) {
        TIntCalc *ic = FCalculoAgrupado->GetIntCalc();
        const Currency base = ic ? ic->GetBaseSF() : Currency();
        prParcela.ListaForm["basesf"] = prTempoTotal.IsZero() ? Currency() : MulDiv(base, tempo, prTempoTotal, 2);
    }
    if (!prParcela.ListaForm.count("valorsf"))
        prParcela.ListaForm["valorsf"] = prPedaco.wValor;
}

bool TRateioFolhaTomador::FRatiouVerba(int prCodVer) const {
    return std::any_of(FParcelas.begin(), FParcelas.end(),
                       [prCodVer](const TParcelaTomador &p) { return p.Verbas && p.Verbas->GetVerba(prCodVer); });
}

bool TRateioFolhaTomador::TemPercentuais(const TVerbaCalc &prItem) const {
    return FCalculoAgrupado && FDAORatVerbas &&
           !FDAORatVerbas->Percentuais(FCalculoAgrupado->GetCODEMP(), FCalculoAgrupado->GetCODCOL(), prItem.wVerba)
                .empty();
}

bool TRateioFolhaTomador::pCalculaRateioPercentuais(const TVerbaCalc &prItem) {
    if (!FCalculoAgrupado || !FDAORatVerbas)
        return false;
    const auto percentuais =
        FDAORatVerbas->Percentuais(FCalculoAgrupado->GetCODEMP(), FCalculoAgrupado->GetCODCOL(), prItem.wVerba);
    if (percentuais.empty())
        return false;
    TVerbaCalc modelo;
    modelo.Assign(prItem);
    Currency somaRefAux, somaRef, somaValor;
    for (const auto &pc : percentuais) {
        auto parcela = std::find_if(FParcelas.begin(), FParcelas.end(),
                                    [&](const TParcelaTomador &p) { return p.Ordem == pc.Ordem; });
        if (parcela == FParcelas.end()) // a percentage of a taker row the month does not have gives nothing
            continue;
        auto pedaco = std::make_unique<TVerbaCalc>();
        pedaco->Assign(modelo);
        const Currency perc = Currency::FromDouble(pc.Percentual);
        const auto escala = [&](Currency c) { return MulDiv(perc, c, Currency::FromUnits(100), 2); };
        // Every amount is scaled, whatever kind of item: a piece keeping a whole amount would make the
        // pieces add up to more than the item.
        pedaco->wRefAux = escala(pedaco->wRefAux);
        pedaco->wRef = escala(pedaco->wRef);
        pedaco->wValor = escala(pedaco->wValor);
        somaRefAux += pedaco->wRefAux;
        somaRef += pedaco->wRef;
        somaValor += pedaco->wValor;
        AddVerbaRateioDSR(*pedaco, parcela->Ordem, Currency(), Currency());
        if (TVerbaCalc *existente = parcela->Verbas->GetVerba(prItem.wVerba))
            existente->Assign(*pedaco); // the percentage replaces what the share held of the item
        else
            parcela->Verbas->Add(pedaco.release());
    }
    // What the percentages leave of the item goes to the last share holding it.
    for (auto it = FParcelas.rbegin(); it != FParcelas.rend(); ++it)
        if (TVerbaCalc *ultimo = it->Verbas->GetVerba(prItem.wVerba)) {
            ultimo->wRefAux += modelo.wRefAux - somaRefAux;
            ultimo->wRef += modelo.wRef - somaRef;
            ultimo->wValor += modelo.wValor - somaValor;
            break;
        }
    return true;
}

void TRateioFolhaTomador::pCalculaRateioVerbasCalculo(TVerbaCalc &prItem) {
    if (pCalculaRateioPercentuais(prItem))
        return;
    const bool horas = RefHoras();
    TVerbaCalc modelo;
    modelo.Assign(prItem);
    // The days worked in the month divide the item; a month spent wholly on vacation or leave is divided
    // by those days instead. With hours launched per taker, the launched hours divide it (vacation and
    // leave are then in the hours already), and the paid rest day follows the launched rest-day hours.
    const bool modoHoras = ModoHoras();
    Currency horasDSR;
    for (const TParcelaTomador &p : FParcelas)
        horasDSR += p.LancDSR;
    bool trabalhou = FTempoTotalFN > Currency();
    Currency divisor = FTempoTotalFN;
    if (modoHoras) {
        divisor = Currency();
        for (const TParcelaTomador &p : FParcelas)
            divisor += TempoHoras(p);
        trabalhou = divisor > Currency();
    } else if (!trabalhou) {
        for (const TParcelaTomador &p : FParcelas)
            divisor += p.Tempo;
    }
    const size_t n = FParcelas.size();
    for (size_t k = 0; k < n; ++k) {
        TParcelaTomador &parcela = FParcelas[k];
        const Currency tempo = modoHoras   ? TempoHoras(parcela)
                               : trabalhou ? TempoTrabalhado(parcela)
                                           : parcela.Tempo - TempoTrabalhado(parcela);
        // A taker row without days worked takes nothing while the month had days worked.
        if (tempo <= Currency() && trabalhou)
            continue;
        auto pedaco = std::make_unique<TVerbaCalc>();
        if (n == 1 || k + 1 == n) {
            pedaco->Assign(prItem); // the last share takes what the others left
        } else {
            pedaco->Assign(modelo);
            pedaco->Proporc(divisor, tempo, horas);
            ArredondaPedaco(*pedaco);
            prItem.Sub(*pedaco, horas);
        }
        AddFormulaParser(parcela, *pedaco, divisor);
        ColocaNaParcela(parcela, std::move(pedaco), horas, modoHoras ? horasDSR : Currency(),
                        modoHoras ? parcela.LancDSR : Currency());
    }
}

void TRateioFolhaTomador::AcompanhaBaseIR(TParcelaTomador &prParcela, const TVerbaCalc &prPedaco, Currency prPasso) {
    if (!prParcela.IntCalc)
        return;
    const std::string n4 = prPedaco.ClaVerNivel(4);
    const char *nome = n4 == "9.010.0.0" ? "baseir" : n4 == "9.010.0.7" ? "baseir13" : nullptr;
    TIntCalc &ic = *prParcela.IntCalc;
    int indice = 0;
    // Only a base the share has evaluated follows: one not yet evaluated will read the share's INSS as it is.
    if (!nome || !ic.FListaForm.FormulaCalculada(ic.FReferencia, nome, indice))
        return;
    // A cent more of INSS is a cent less of income-tax base, never below nothing; a cent less, a cent more.
    Currency base = ic.FListaForm.GetFormulaCalc(indice).Value().AsCurrency() - prPasso;
    if (prPasso > Currency() && base < Currency())
        base = Currency();
    ic.FListaForm.DeleteFormula(ic.FReferencia, nome);
    ic.FListaForm.Add(ic.FReferencia, nome, Variant(base));
}

void TRateioFolhaTomador::pVerificaDiferecaVerbas(const TVerbaCalc &prItem) {
    const bool horas = RefHoras();
    const int codigo = prItem.wVerba;
    const bool verbaIR = prItem.ClaVer("9.010.1");
    const auto pedacoDe = [codigo](TParcelaTomador &p) { return p.Verbas->GetVerba(codigo); };

    // 1-2. What the pieces leave of the employee's amounts.
    TVerbaCalc resto;
    resto.Assign(prItem);
    bool mexeu = false;
    for (TParcelaTomador &p : FParcelas) {
        TVerbaCalc *pedaco = pedacoDe(p);
        if (!pedaco || (Centavos(pedaco->wValor).IsZero() && !verbaIR))
            continue;
        resto.Sub(*pedaco, horas);
        if (verbaIR && !prItem.wIgFormRefAux)
            resto.wRefAux = Centavos(resto.wRefAux) - Centavos(pedaco->wRefAux);
        mexeu = true;
    }
    // Only whole cents can be handed out: a fraction of a cent left by a piece stays with the rounding.
    resto.wRefAux = Centavos(resto.wRefAux);
    resto.wRef = Centavos(resto.wRef);
    resto.wValor = Centavos(resto.wValor);

    // 3. The auxiliary reference of an income-tax item: one cycle of cents.
    if (verbaIR && !prItem.wIgFormRefAux && !resto.wRefAux.IsZero()) {
        for (TParcelaTomador &p : FParcelas) {
            if (resto.wRefAux.IsZero())
                break;
            TVerbaCalc *pedaco = pedacoDe(p);
            if (!pedaco)
                continue;
            const Currency passo = resto.wRefAux > Currency() ? kCentavo : -kCentavo;
            pedaco->wRefAux = Centavos(pedaco->wRefAux) + passo;
            resto.wRefAux -= passo;
            mexeu = true;
        }
    }

    // 4. Reference and value: cycles over the shares, a cent at a time, while any share moves.
    while (!resto.wRef.IsZero() || !resto.wValor.IsZero()) {
        size_t parados = 0;
        for (TParcelaTomador &p : FParcelas) {
            if (resto.wRef.IsZero() && resto.wValor.IsZero())
                break;
            TVerbaCalc *pedaco = pedacoDe(p);
            if (!pedaco) {
                ++parados;
                continue;
            }
            mexeu = true;
            if (Centavos(pedaco->wValor).IsZero()) {
                resto.wRef = Currency();
                ++parados;
                continue;
            }
            bool moveu = false;
            if (resto.GetTipoRefVer() == TVerbaTipoRef::vtfPercentual) {
                // A rate does not add up over the shares: each keeps its own.
                resto.wRef = Currency();
            } else if (!resto.wRef.IsZero()) {
                const Currency passo = resto.wRef > Currency() ? kCentavo : -kCentavo;
                pedaco->wRef = Centavos(pedaco->wRef) + passo;
                resto.wRef -= passo;
                moveu = true;
            }
            if (!resto.wValor.IsZero()) {
                const Currency passo = resto.wValor > Currency() ? kCentavo : -kCentavo;
                pedaco->wValor = Centavos(pedaco->wValor) + passo;
                resto.wValor -= passo;
                moveu = true;
                AcompanhaBaseIR(p, *pedaco, passo);
            }
            if (!moveu)
                ++parados;
        }
        if (parados >= FParcelas.size())
            break;
    }

    // 5. Cents of an item whose pieces add up to nothing: one to each share holding it.
    if (mexeu && !resto.wValor.IsZero()) {
        Currency soma;
        for (TParcelaTomador &p : FParcelas)
            if (TVerbaCalc *pedaco = pedacoDe(p))
                soma += pedaco->wValor;
        if (soma.IsZero()) {
            Currency centavos = Centavos(resto.wValor);
            for (TParcelaTomador &p : FParcelas) {
                if (centavos <= Currency())
                    break;
                if (TVerbaCalc *pedaco = pedacoDe(p)) {
                    pedaco->wValor += kCentavo;
                    centavos -= kCentavo;
                }
            }
        }
    }

    // 6. An item no share holds goes whole to a lone share.
    if (!mexeu && FParcelas.size() == 1 && !prItem.wValor.IsZero())
        FParcelas.front().Verbas->AddCopyVerba(prItem);
}

void TRateioFolhaTomador::pGravaDetalhesAlocacao() {
    auto *calculo = dynamic_cast<TCalculo_FolhaNormal *>(FCalculoAgrupado);
    if (!calculo || !calculo->FDAODetalhe)
        return;
    TDAOFactory &d = *calculo->FDAODetalhe;
    const int e = calculo->GetCODEMP(), c = calculo->GetCODCOL(), ref = calculo->FReferencia;
    const bool horas = RefHoras();
    const std::string chave = "BDCODEMP;BDCODCOL;BDREFFN;BDCODVER;BDITEM";
    // The instalment lines of the payroll loans (kind 10) and the lines per alimony beneficiary (kind 6)
    // were written for the whole payroll, which is not stored: each share gets its own below, of its own
    // pieces, under its order.
    struct TLinhaParcela {
        int CodVer = 0;
        Currency Valor, Dado; //!< the instalment's amount in the payroll, and what the shares took of it
        std::string Detalhe, InfAux;
    };
    std::vector<TLinhaParcela> parcelas;
    d.SetIndexFieldNames("BDCODEMP;BDCODCOL");
    d.First();
    while (!d.Eof()) {
        const int tipo = d.FN("BDTIPODET").AsInteger();
        // The whole's lines: instalments under no share's order, alimony at the first level.
        const bool doTodo =
            (tipo == 10 && d.FN("BDORDEM").AsInteger() == 0) || (tipo == 6 && d.FN("BDNIVELDET").AsInteger() == 1);
        if (d.FN("BDCODEMP").AsInteger() != e || d.FN("BDCODCOL").AsInteger() != c || !doTodo) {
            d.Next();
            continue;
        }
        if (tipo == 10)
            parcelas.push_back({d.FN("BDCODVER").AsInteger(), d.FN("BDVALV").AsCurrency(), Currency(),
                                d.FN("BDDETALHE").AsString(), d.FN("BDINFAUX").AsString()});
        d.Delete(); // the cursor stays on the next row
    }
    // The last share holding each item takes what the others left of its instalments.
    std::map<int, size_t> ultimaComVerba;
    for (size_t k = 0; k < FParcelas.size(); ++k)
        for (const auto &v : *FParcelas[k].Verbas)
            if (!v->wValor.IsZero())
                ultimaComVerba[v->wVerba] = k;
    d.SetIndexFieldNames(chave);
    const auto proximoItem = [&](int prCodVer) {
        int item = 0;
        while (d.SearchKey(chave, {Variant(e), Variant(c), Variant(ref), Variant(prCodVer), Variant(item)}))
            ++item;
        return item;
    };
    for (size_t k = 0; k < FParcelas.size(); ++k) {
        const TParcelaTomador &parcela = FParcelas[k];
        const TDateTime &entrada = parcela.DataEntrada;
        char data[16] = "";
        if (!entrada.IsNull())
            std::snprintf(data, sizeof data, "%02d/%02d/%04d", entrada.Day(), entrada.Month(), entrada.Year());
        // yyyymmdd followed by "00": the rows of a share sort by its entry.
        const int64_t diaEntrada = fDataInt(data);
        for (const auto &v : *parcela.Verbas) {
            if (v->wValor.IsZero())
                continue;
            // The first item number of the code not yet used in the month, from 0.
            int item = 0;
            while (d.SearchKey(chave, {Variant(e), Variant(c), Variant(ref), Variant(v->wVerba), Variant(item)}))
                ++item;
            TLinhaDetalhe(d, *v, e, c, ref, horas)
                .Set("BDITEM", Variant(item))
                .Set("BDORDEM", Variant(parcela.Ordem))
                .Set("BDCODCONTTI", Variant(0))
                .Set("BDREFV", Variant(v->wRef))
                .Set("BDREFAUXV", Variant(v->wRefAux))
                .Set("BDVALV", Variant(v->wValor))
                .Set("BDORDEMVER", Variant(diaEntrada * 100))
                .Set("BDDETALHE", Variant(std::string(" Alocação iniciada em ") + data +
                                          " no Centro/tomador: " + parcela.NomeCentro))
                .Set("BDTIPODET", Variant(2))
                .Set("BDORDEMDETALHE", Variant(diaEntrada * 100))
                .Set("BDNIVELDET", Variant(1))
                .Post();
            if (v->ClaVer("0.030.1.0") || v->ClaVer("0.420.0.2"))
                pGravaDetalhesPlanoSaude(parcela, *v, item, diaEntrada);
            // The share's part of each instalment discounted by the item: the instalment by the share's
            // piece over the employee's item, to the cent; the last share holding the item takes the rest.
            const TVerbaCalc *todo =
                FCalculoAgrupado->FVerbas ? FCalculoAgrupado->FVerbas->GetVerba(v->wVerba) : nullptr;
            for (TLinhaParcela &l : parcelas) {
                if (l.CodVer != v->wVerba || !todo || todo->wValor.IsZero())
                    continue;
                const Currency valor =
                    ultimaComVerba[v->wVerba] == k ? l.Valor - l.Dado : Centavos(l.Valor * v->wValor / todo->wValor);
                l.Dado += valor;
                const int linha = proximoItem(v->wVerba); // before the row is appended: the search posts
                TLinhaDetalhe(d, *v, e, c, ref, horas)
                    .Set("BDITEM", Variant(linha))
                    .Set("BDORDEM", Variant(parcela.Ordem))
                    .Set("BDREFV", Variant(0.0))
                    .Set("BDREFAUXV", Variant(0.0))
                    .Set("BDVALV", Variant(valor))
                    .Set("BDDETALHE", Variant(l.Detalhe))
                    .Set("BDTIPODET", Variant(10))
                    .Set("BDORDEMDETALHE", Variant(diaEntrada * 100 + linha % 100))
                    .Set("BDNIVELDET", Variant(2))
                    .Set("BDINFAUX", Variant(l.InfAux))
                    .Post();
            }
        }
        // The share's part of each alimony beneficiary, one line each under the alimony item.
        if (!parcela.Pensoes)
            continue;
        for (int i = 0; i < parcela.Pensoes->Count(); ++i) {
            const TListaVerbasDependentesPensao &lista = *parcela.Pensoes->Items(i);
            const TVerbaCalc *verba = parcela.Verbas->GetVerba(lista.CodVer());
            if (!verba)
                continue;
            for (int j = 0; j < lista.Count(); ++j) {
                const TDependentesPensao &dep = *lista.Items(j);
                const int linha = proximoItem(lista.CodVer()); // before the row is appended: the search posts
                TLinhaDetalhe(d, *verba, e, c, ref, horas)
                    .Set("BDITEM", Variant(linha))
                    .Set("BDORDEM", Variant(parcela.Ordem))
                    .Set("BDREFV", Variant(dep.FRefer))
                    .Set("BDREFAUXV", Variant(dep.FRefAux))
                    .Set("BDVALV", Variant(dep.FValor))
                    .Set("BDDETALHE", Variant(".  Dependente: " + dep.FNomeDep))
                    .Set("BDTIPODET", Variant(6))
                    .Set("BDORDEMDETALHE", Variant(diaEntrada * 100 + dep.FCodDpn % 100))
                    .Set("BDNIVELDET", Variant(2))
                    .Post();
            }
        }
    }
}

Currency TRateioFolhaTomador::GetValueDep(const std::string &prEntrada, int prQual) {
    const size_t barra = prEntrada.find('|');
    const std::string parte = prQual == 0                  ? prEntrada.substr(0, barra)
                              : barra == std::string::npos ? std::string()
                                                           : prEntrada.substr(barra + 1);
    if (prQual == 0) {
        const std::string codigo = Trim(parte);
        if (codigo.empty() || codigo.size() > 9 || !std::all_of(codigo.begin(), codigo.end(), ::isdigit))
            return Currency();
        return Currency::FromUnits(std::stoll(codigo));
    }
    return Currency::Parse(Trim(parte)).value_or(Currency());
}

void TRateioFolhaTomador::pCarregaRatDepOpSaude(const TParcelaTomador &prParcela, const TVerbaCalc &prVerba) {
    TCalculo &calc = *FCalculoAgrupado;
    FSLRatDepOpSaude.clear();
    TDAOFactory *conv = calc.FDAOConvSaude.get();
    if (!conv || conv->IsEmpty())
        return;
    const int e = calc.GetCODEMP(), c = calc.GetCODCOL();
    std::vector<int> dependentes;
    const int recno = conv->GetRecNo();
    for (conv->First(); !conv->Eof(); conv->Next())
        if (conv->FN("BDCODEMP").AsInteger() == e && conv->FN("BDCODCOL").AsInteger() == c &&
            conv->FN("BDCODDPN").AsInteger() > 0 && conv->FN("BDCODVERDEPMENS").AsInteger() == prVerba.wVerba &&
            tabela::TextoParaBool(conv->FN("BDMENSFORMULA").AsString()) &&
            std::find(dependentes.begin(), dependentes.end(), conv->FN("BDCODDPN").AsInteger()) == dependentes.end())
            dependentes.push_back(conv->FN("BDCODDPN").AsInteger());
    conv->SetRecNo(recno);
    (void)prParcela;
    Currency resto = prVerba.wValor;
    for (size_t k = 0; k < dependentes.size(); ++k) {
        const Currency parte =
            k + 1 == dependentes.size() ? resto : Centavos(prVerba.wValor / int64_t(dependentes.size()));
        resto -= parte;
        FSLRatDepOpSaude.push_back(std::to_string(dependentes[k]) + "|" + parte.ToString(2));
    }
}

void TRateioFolhaTomador::pGravaDetalhesPlanoSaude(const TParcelaTomador &prParcela, const TVerbaCalc &prVerba,
                                                   int prItem, int64_t prDiaEntrada) {
    auto *calculo = dynamic_cast<TCalculo_FolhaNormal *>(FCalculoAgrupado);
    TDAOFactory *conv = calculo ? calculo->FDAOConvSaude.get() : nullptr;
    if (!conv || conv->IsEmpty() || !calculo->FDAODetalhe)
        return;
    TDAOFactory &d = *calculo->FDAODetalhe;
    const int e = calculo->GetCODEMP(), c = calculo->GetCODCOL(), ref = calculo->FReferencia;
    const int plano =
        calculo->GetDAOEmp() && !calculo->GetDAOEmp()->IsEmpty() ? calculo->GetDAOEmp()->GetPlanoConvenioSaude() : 0;
    pCarregaRatDepOpSaude(prParcela, prVerba);
    // The share's own fees: the holder's is the share's item, each dependant's his part of it. The list is the
    // share's: the employee's detail of the whole payroll is not mixed in.
    TListaVerbasValOpSaudeCalculo lista;
    const int recno = conv->GetRecNo();
    if (conv->SearchNearest("BDCODEMP;BDCODCOL;BDCODPLACONVSAU", {Variant(e), Variant(c), Variant(plano)}))
        for (; !conv->Eof() && conv->FN("BDCODEMP").AsInteger() == e && conv->FN("BDCODCOL").AsInteger() == c &&
               conv->FN("BDCODPLACONVSAU").AsInteger() == plano;
             conv->Next()) {
            if (!tabela::TextoParaBool(conv->FN("BDMENSFORMULA").AsString()))
                continue;
            const int dependente = conv->FN("BDCODDPN").AsInteger();
            const std::string operadora = conv->FN("BDCODOPERADORA").AsString(),
                              convenio = conv->FN("BDCODCONVENIO").AsString();
            const std::string chave =
                std::to_string(dependente) + "." + std::to_string(plano) + "." + operadora + "." + convenio + ".";
            const std::string plano_operadora = "Plano: " + std::to_string(plano) + "; Operadora: " + operadora +
                                                "; Convênio: " + convenio + " - " +
                                                conv->FN("BDRAZAOSOCIAL").AsString();
            if (conv->FN("BDCODVERTITMENS").AsInteger() == prVerba.wVerba && dependente == 0)
                lista.Add(prVerba.wVerba, chave, true, "Titular; Mensalidade; " + plano_operadora, prVerba.wValor);
            if (conv->FN("BDCODVERDEPMENS").AsInteger() == prVerba.wVerba && dependente > 0)
                for (const std::string &entrada : FSLRatDepOpSaude)
                    if (GetValueDep(entrada, 0) == Currency::FromUnits(dependente))
                        lista.Add(prVerba.wVerba, chave, false,
                                  "Dependente: " + std::to_string(dependente) + "; Mensalidade; " + plano_operadora,
                                  GetValueDep(entrada, 1));
        }
    conv->SetRecNo(recno);
    const bool horas = RefHoras();
    const std::string chaveDet = "BDCODEMP;BDCODCOL;BDREFFN;BDCODVER;BDITEM";
    for (int g = 0; g < lista.Count(); ++g) {
        const TVerbasValOpSaude &grupo = lista.Items(g);
        if (grupo.FCodVer != prVerba.wVerba)
            continue;
        for (const TVerbaValOpSaude &entrada : grupo.FItens) {
            int item = prItem + 1;
            while (
                d.SearchKey(chaveDet, {Variant(e), Variant(c), Variant(ref), Variant(prVerba.wVerba), Variant(item)}))
                ++item;
            char ordem[8];
            std::snprintf(ordem, sizeof ordem, "%02d", item % 100);
            TLinhaDetalhe(d, prVerba, e, c, ref, horas)
                .Set("BDITEM", Variant(item))
                .Set("BDORDEM", Variant(prParcela.Ordem))
                .Set("BDREFV", Variant(0.0))
                .Set("BDREFAUXV", Variant(0.0))
                .Set("BDVALV", Variant(entrada.FValor))
                .Set("BDORDEMVER", Variant(int64_t(std::stoll(std::to_string(prDiaEntrada) + std::to_string(item)))))
                .Set("BDDETALHE", Variant(". " + entrada.FOperadoraSaude))
                .Set("BDTIPODET", Variant(8))
                .Set("BDORDEMDETALHE", Variant(int64_t(std::stoll(std::to_string(prDiaEntrada) + ordem))))
                .Set("BDINFAUX", Variant(entrada.FOrdemDetalhe))
                .Set("BDNIVELDET", Variant(2))
                .Post();
        }
    }
}

} // namespace folha
