#version 120

// Gouraud shading: the light is evaluated per vertex and interpolated, which is what the
// materials ask for and keeps the per-pixel work of a software rasteriser small.

attribute vec3 position;
attribute vec3 normal;

uniform mat4 modelViewProjection;
uniform mat4 modelView;
uniform mat3 normalMatrix;
uniform vec3 towardsLight; // eye space, unit length
uniform vec3 lightColour;
uniform vec3 diffuse;
uniform vec3 ambient;
uniform vec3 emissive;
uniform vec3 specular;
uniform float shininess;

varying vec3 colour;

void main()
{
    vec3 n = normalize(normalMatrix * normal);
    vec3 towardsEye = normalize(-(modelView * vec4(position, 1.0)).xyz);
    float lambert = dot(n, towardsLight);
    vec3 lit = emissive + ambient + lightColour * diffuse * max(lambert, 0.0);
    if (lambert > 0.0) {
        vec3 mirrored = reflect(-towardsLight, n);
        lit += lightColour * specular * pow(max(dot(mirrored, towardsEye), 0.0), shininess);
    }
    colour = min(lit, vec3(1.0));
    gl_Position = modelViewProjection * vec4(position, 1.0);
}
