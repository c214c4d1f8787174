// "Calculadora para verbas" in the browser: F8 on demo employee 8's 01/2026 grid opens it over the
// individual screen with every row ticked and the two sums of its rows' earnings and deductions;
// unticking the INSS classification takes the INSS off the deductions' sum (and unticks its row),
// unticking a row takes its amount off the earnings' sum; closed, the owner answers again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { sessaoDoNavegador, pastaDeImagens } from './servidor.js';

const sessao = await sessaoDoNavegador();
const { motivo } = sessao;

// "1.234,56" → cents, and back.
const centavos = (t) => Math.round(Number(t.trim().replace(/\./g, '').replace(',', '.')) * 100);
const real = (c) => {
  const [i, d] = (c / 100).toFixed(2).split('.');
  return `${i.replace(/\B(?=(\d{3})+(?!\d))/g, '.')},${d}`;
};

test('the ticks of the calculator change its two sums', { skip: motivo || false, timeout: 120000 }, async () => {
  const origem = new URL(sessao.servidor.pronto.url).origin;
  await sessao.pagina.goto(`${origem}/calculo-individual.html?colaborador=8&referencia=202601`);
  await sessao.pagina.waitForFunction(() => document.querySelectorAll('folha-grade [data-chave]').length > 0);
  const dono = new URL(sessao.pagina.url()).searchParams.get('tela');
  await sessao.pagina.locator('folha-grade').first().focus();
  await sessao.pagina.keyboard.press('F8');
  const dialogo = sessao.pagina.locator('dialog.filha[open]');
  await dialogo.waitFor();
  const filha = await dialogo.getAttribute('data-tela');
  const quadro = sessao.pagina.frameLocator('dialog.filha iframe');
  const soma = (nome) => quadro.locator(`[data-controle="${nome}"]`).textContent();
  await quadro.locator('[data-controle="ctvDescontos"] li').first().waitFor();
  // The sums are those of the ticked rows' earnings and deductions columns.
  const snap = await sessao.pagina.evaluate(async (t) => (await fetch(`/api/telas/${t}`)).json(), filha);
  const lista = snap.controles.lvVerbas;
  const [cp, cd] = ['Proventos', 'Descontos'].map((n) => lista.colunas.findIndex((c) => c.texto === n));
  assert.ok(cp > 0 && cd > 0, JSON.stringify(lista.colunas));
  const valor = (l, c) => (l.celulas[c].texto.trim() ? centavos(l.celulas[c].texto) : 0);
  let proventos = 0, descontos = 0;
  for (const l of lista.linhas) { proventos += valor(l, cp); descontos += valor(l, cd); }
  assert.equal(lista.marcadas, '1'.repeat(lista.linhas.length));
  assert.equal(await soma('pnProventos'), real(proventos));
  assert.equal(await soma('pnDescontos'), real(descontos));
  const linhaINSS = lista.linhas.findIndex((l) => l.celulas[0].texto.trim() === '17');
  assert.ok(linhaINSS >= 0, 'the INSS row, item 17');
  const inss = valor(lista.linhas[linhaINSS], cd);
  assert.ok(inss > 0);

  // The INSS classification unticked: the deductions lose the INSS.
  const nos = [];
  const junta = (lista) => lista.forEach((n) => { nos.push(n); junta(n.filhos); });
  junta(snap.controles.ctvDescontos.nos);
  const noINSS = nos.find((n) => n.filhos.length === 0 && / - INSS$/.test(n.texto) && n.marcado);
  assert.ok(noINSS, JSON.stringify(nos.map((n) => n.texto)));
  // Opens the closed branches down to the node.
  const abre = async (chave) => {
    const tem = (x) => x.chave === chave || x.filhos.some(tem);
    for (const n of nos) {
      const li = quadro.locator(`[data-controle="ctvDescontos"] li[data-chave="${n.chave}"]`);
      if (n.chave !== chave && tem(n) && await li.locator(':scope > ul').count() === 0) await li.locator(':scope > .no .seta').click();
    }
  };
  await abre(noINSS.chave);
  await quadro.locator(`[data-controle="ctvDescontos"] li[data-chave="${noINSS.chave}"] > .no input`).uncheck();
  await sessao.pagina.waitForFunction(([v]) => document.querySelector('dialog.filha iframe').contentDocument
    .querySelector('[data-controle="pnDescontos"]').textContent === v, [real(descontos - inss)]);
  assert.equal(await soma('pnProventos'), real(proventos));

  // The INSS row follows its classification; the first earning row unticked takes its amount off.
  await quadro.locator(`[data-controle="lvVerbas"] .celula[data-linha="${linhaINSS + 1}"][data-coluna="0"] input:not(:checked)`).waitFor();
  const primeira = lista.linhas.findIndex((l) => valor(l, cp) > 0);
  await quadro.locator(`[data-controle="lvVerbas"] .celula[data-linha="${primeira + 1}"][data-coluna="0"] input`).uncheck();
  await sessao.pagina.waitForFunction(([v]) => document.querySelector('dialog.filha iframe').contentDocument
    .querySelector('[data-controle="pnProventos"]').textContent === v, [real(proventos - valor(lista.linhas[primeira], cp))]);
  assert.equal(await soma('pnDescontos'), real(descontos - inss));
  fs.mkdirSync(pastaDeImagens, { recursive: true });
  await sessao.pagina.screenshot({ path: path.join(pastaDeImagens, 'calculadora-verbas.png'), fullPage: true });

  await dialogo.getByRole('button', { name: 'Fechar' }).click();
  await sessao.pagina.waitForFunction(async (t) => (await (await fetch(`/api/telas/${t}`)).json()).habilitada, dono);
});
