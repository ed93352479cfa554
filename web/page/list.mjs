// The list of releases: for each its name, a picture of its first screen, a
// line on what the player gets and one on how it differs, and a link to play
// it in each mode.
const releases = document.getElementById("releases");

export const listFilled = () => releases.childElementCount > 0;

// linkTo(link, hash) makes a link of the page go to its place.
export function fillList(catalogue, linkTo) {
  for (const release of catalogue.releases) {
    const item = document.createElement("li");
    item.id = "release-" + release.id;
    const heading = document.createElement("h3");
    heading.textContent = release.name;
    item.append(heading);
    if (release.picture) {
      const picture = document.createElement("img");
      picture.src = release.picture;
      picture.alt = release.alt;
      picture.width = 640;
      picture.height = 400;
      item.append(picture);
    }
    const gets = document.createElement("p");
    gets.className = "gets";
    gets.textContent = release.gets;
    const differs = document.createElement("p");
    differs.className = "differs";
    differs.textContent = release.differs;
    const ways = document.createElement("p");
    ways.className = "ways";
    for (const [mode, words] of [
      ["text", "Play as text"],
      ["dos", "Play in MS-DOS"],
    ]) {
      const link = document.createElement("a");
      link.href = `#${mode}/${release.program}`;
      link.id = `${mode}-${release.id}`;
      link.className = "play";
      link.textContent = words;
      link.setAttribute("aria-label", `${words}: ${release.name}`);
      linkTo(link, `${mode}/${release.program}`);
      ways.append(link);
    }
    item.append(gets, differs, ways);
    releases.append(item);
  }
}
